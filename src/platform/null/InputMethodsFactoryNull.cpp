/*
 * Supplies input methods that list nothing and switch nothing.
 */
#include "NullInputMethods.h"

std::unique_ptr<InputMethods> makePlatformInputMethods()
{
    return std::make_unique<NullInputMethods>();
}
