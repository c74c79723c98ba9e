#pragma once

#include <QString>

// Readers type old ten-character ISBNs and thirteen-digit ones, with or without
// hyphens; the catalogue holds the thirteen-digit form.
namespace Isbn {

// The text to search for. Never fails: what is not recognised as an ISBN comes
// back trimmed and otherwise as typed, hyphens included.
QString normalise(const QString &fieldText);

} // namespace Isbn
