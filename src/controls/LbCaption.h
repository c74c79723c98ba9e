#pragma once

#include <QString>

// A caption marks its accelerator with "&" before the character; "&&" stands
// for a literal "&".
namespace LbCaption {

// The caption as a reader sees it: the marks removed, "&&" turned into "&".
QString withoutAccelerator(const QString &caption);

} // namespace LbCaption
