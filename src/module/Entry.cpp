// The entry points the host calls, with C linkage. They catch nothing: a failing connect or
// statement reaches the host unchanged.
#include "data/FormatSettings.h"
#include "data/Secrets.h"
#include "module/ConnectionText.h"
#include "module/EventLoopCheck.h"
#include "module/GlobalLibrary.h"
#include "module/ModuleWindows.h"
#include "module/ScreenshotRunner.h"
#include "module/SearchDialogWindow.h"
#include "widgets/ToolkitTranslation.h"

#include <QApplication>

#define ZEBLO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The application object the module creates when the host has none; released by LibExit.
QApplication* g_ownApplication = nullptr;

// Forms need an application object. A Qt host has one; for any other host the module makes
// its own, at the first entry call (none can exist yet when the library is loaded).
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "parametrosvenda";
    static char* argv[] = {name, nullptr};
    g_ownApplication = new QApplication(argc, argv);
}

// Loading the library: the session object and the module's date format. The windows of the
// module (the search dialog) wait for the first entry call, when the toolkit can create them.
__attribute__((constructor)) void moduleLoaded()
{
    data::formatSettings().shortDateFormat = QStringLiteral("dd/mm/yyyy");
    module::setGlobalLibrary(new module::TGlobal_Library());
}

} // namespace

ZEBLO_EXPORT void DBSyncXE(void* /*applicationHandle*/, void* /*application*/, const char* connectionText)
{
    ensureApplication();
    widgets::installToolkitTranslation();
    module::installScreenshotRunnerFromEnvironment();
    module::registerSearchDialog();
    module::createModuleWindows();
    const module::ConnectionText text = module::ConnectionText::fromHost(connectionText);
    module::TGlobal_Library* library = module::Global_Library();
    library->selectTransport(text.value(QStringLiteral("SERVER NAME")));
    data::Connection& connection = library->mainConnection();
    connection.params().setValue(QStringLiteral("Database"), text.value(QStringLiteral("SERVER NAME")));
    connection.params().setValue(QStringLiteral("User_Name"), text.value(QStringLiteral("USER NAME")));
    QString password = text.value(QStringLiteral("PASSWORD"));
    connection.params().setValue(QStringLiteral("Password"), password);
    data::wipe(password);
    connection.params().setValue(QStringLiteral("DEFAULT COMPANY"), text.value(QStringLiteral("DEFAULT COMPANY")));
    connection.open();
    module::installEventLoopCheck(&connection);
}

ZEBLO_EXPORT void SetEmpresa(double codigo_empresa)
{
    module::Global_Library()->SetEmpresa(codigo_empresa);
}

ZEBLO_EXPORT void LibExit()
{
    module::installEventLoopCheck(nullptr);
    module::destroyModuleWindows();
    delete module::Global_Library();
    module::setGlobalLibrary(nullptr);
    widgets::removeToolkitTranslation();
    delete g_ownApplication;
    g_ownApplication = nullptr;
}
