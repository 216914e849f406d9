// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace Payquill {

// The desktop's file dialog, where the user names a file to write or picks one to read. The
// widgets layer asks with a real QFileDialog; tests answer from a script.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    // The file the user chose, starting from the suggested one; nothing on Cancel. filter names
    // the kind of file, as "CSV files (*.csv)".
    virtual std::optional<QString> saveFileName(
        const QString &title, const QString &suggested, const QString &filter)
        = 0;
    // The file the user picked to read, one that is there; nothing on Cancel.
    virtual std::optional<QString> openFileName(const QString &title, const QString &filter) = 0;
};

} // namespace Payquill
