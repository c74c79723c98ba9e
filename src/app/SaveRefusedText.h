#pragma once

#include <QString>

class RegistryStore;

// What the connection dialog says when the parameters could not be saved:
// where they live and who may change them, in the terms of the machine the
// station runs on. Each platform has its own file, chosen by the build.
QString saveRefusedText(const RegistryStore &machine);
