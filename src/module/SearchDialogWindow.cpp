#include "module/SearchDialogWindow.h"

#include "framework/TF_PesquisaGlobalXE.h"
#include "module/GlobalLibrary.h"
#include "module/ModuleWindows.h"

namespace module {

namespace {

TF_PesquisaGlobalXE* g_searchDialog = nullptr;

// The session object may be replaced (tests do): the dialog asks for it at every Open.
data::Connection* sessionConnection()
{
    TGlobal_Library* library = Global_Library();
    return library ? &library->mainConnection() : nullptr;
}

void createSearchDialog()
{
    delete g_searchDialog;
    g_searchDialog = new TF_PesquisaGlobalXE(&sessionConnection);
}

void destroySearchDialog()
{
    delete g_searchDialog;
    g_searchDialog = nullptr;
}

} // namespace

void registerSearchDialog()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerModuleWindow({&createSearchDialog, &destroySearchDialog});
}

TF_PesquisaGlobalXE& F_PesquisaGlobalXE()
{
    if (!g_searchDialog) {
        registerSearchDialog();
        createModuleWindows();
        // The module windows were made before this one was registered.
        if (!g_searchDialog)
            createSearchDialog();
    }
    return *g_searchDialog;
}

} // namespace module
