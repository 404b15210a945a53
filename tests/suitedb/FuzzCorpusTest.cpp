// Every input kept in the dialect fuzzer's corpus (fuzz/corpus/dialect) runs again on each
// build: inputs that once crashed, hung or tripped a sanitizer stay fixed.
#include "DialectFuzzTarget.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>

namespace {

TEST(DialectFuzzCorpus, EveryKeptInputRunsToItsEnd)
{
    const QDir corpus(QStringLiteral(ZEBLO_FUZZ_CORPUS "/dialect"));
    const QStringList inputs = corpus.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << "no corpus at " << corpus.path().toStdString();
    for (const QString& name : inputs) {
        SCOPED_TRACE(name.toStdString());
        QFile file(corpus.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        zeblo_fuzz::runDialectInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                    static_cast<std::size_t>(input.size()));
    }
}

} // namespace
