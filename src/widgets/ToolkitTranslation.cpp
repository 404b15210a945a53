/*
 * Loads Qt's own Brazilian Portuguese catalogue and installs it on the application. One file-level
 * pointer, shared by both functions, holds the translator: non-null means installed.
 */
#include "widgets/ToolkitTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace widgets {

namespace {
QTranslator* g_toolkitTranslator = nullptr;
}

void installToolkitTranslation()
{
    if (g_toolkitTranslator || !QCoreApplication::instance())
        return;
    auto translator = new QTranslator();
    if (!translator->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    g_toolkitTranslator = translator;
}

void removeToolkitTranslation()
{
    if (!g_toolkitTranslator)
        return;
    // Without an application there is nothing to detach from, but the translator is still deleted.
    if (QCoreApplication::instance())
        QCoreApplication::removeTranslator(g_toolkitTranslator);
    delete g_toolkitTranslator;
    g_toolkitTranslator = nullptr;
}

} // namespace widgets
