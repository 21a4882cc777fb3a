#include "shell/safe_file.h"

#include <QSaveFile>

namespace vorlan {

bool writeFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without a commit the temporary file is removed and the old file stays.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

}  // namespace vorlan
