#pragma once

#include "data/sqlite/SqliteConnection.h"
#include "support/Printers.h"

#include <QString>
#include <memory>

namespace testing_support {

// A connected in-memory SQLite database with the given schema script run on it.
std::unique_ptr<data::SqliteConnection> memoryDatabase(const QString& schema = {});

// A temporary file path removed when the object goes.
class TempFile {
public:
    explicit TempFile(const QString& suffix = QStringLiteral(".db"));
    ~TempFile();
    const QString& path() const { return path_; }

private:
    QString path_;
};

} // namespace testing_support
