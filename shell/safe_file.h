#pragma once
// Writing a file the user chose, whole or not at all: the bytes go to a temporary file
// beside it, which then takes the file's name. A failure at any step leaves an older file
// of that name as it was.
#include <QByteArray>
#include <QString>

namespace vorlan {

// True when `path` now holds `bytes`.
bool writeFileWhole(const QString& path, const QByteArray& bytes);

}  // namespace vorlan
