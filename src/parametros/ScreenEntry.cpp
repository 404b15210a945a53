// Ex_F_ParametrosVenda: the entry point through which the host opens the screen. Like every
// entry point it catches nothing: an error reaches the host unchanged.
#include "data/DateTime.h"
#include "module/GlobalLibrary.h"
#include "module/Helpers.h"
#include "module/ModuleWindows.h"
#include "module/ScreenshotRunner.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "parametros/editor/TF_ParametrosVendaDetalhe.h"
#include "widgets/Commands.h"
#include "widgets/Pages.h"
#include "widgets/Messages.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace {

// The list windows shown without waiting: closing one only hides it; they go when the
// module is unloaded (LibExit).
QList<QPointer<TF_ParametrosVenda>>& keptWindows()
{
    static QList<QPointer<TF_ParametrosVenda>> windows;
    return windows;
}

void keepUntilUnload(TF_ParametrosVenda* window)
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        module::registerModuleWindow({nullptr, [] {
                                          const auto windows = keptWindows();
                                          keptWindows().clear();
                                          for (const auto& w : windows)
                                              delete w.data();
                                      }});
    }
    keptWindows().append(window);
}

// When the host takes pictures of the screens instead of showing them: the list opens its
// current company in the editor, and the editor is pictured with each of its top-level pages.
void registerScreenshotTours()
{
    module::setScreenshotTour(QStringLiteral("F_ParametrosVenda"), [](QDialog& window, const auto&) {
        auto* list = qobject_cast<TF_ParametrosVenda*>(&window);
        if (list && list->MainTable->active() && !list->MainTable->isEmpty())
            list->btnAltera->Click();
    });
    module::setScreenshotTour(QStringLiteral("F_ParametrosVendaDetalhe"), [](QDialog& window, const auto& capture) {
        auto* editor = qobject_cast<TF_ParametrosVendaDetalhe*>(&window);
        if (!editor)
            return;
        for (int i = 0; i < editor->PageControl1->pageCount(); ++i) {
            editor->PageControl1->setActivePage(editor->PageControl1->page(i));
            capture(editor->PageControl1->page(i)->objectName());
        }
    });
}

// More than three hours (0.125 day) between the server's clock and this computer's, either way.
bool clocksTooFarApart()
{
    const double servidor = module::DataHoraServidor();
    const double local = data::dayNumber(module::Global_Library()->localNow());
    return servidor - 0.125 > local || servidor + 0.125 < local;
}

} // namespace

extern "C" __attribute__((visibility("default"))) void Ex_F_ParametrosVenda(void* /*aplicacao*/, bool modal)
{
    registerScreenshotTours();
    auto form = std::make_unique<TF_ParametrosVenda>();
    parametros::F_ParametrosVenda = form.get();
    if (!modal) {
        form->show();
        keepUntilUnload(form.release());
        return;
    }
    if (clocksTooFarApart()) {
        widgets::MessageDlg(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                            widgets::MsgType::Warning, widgets::mbOK);
        return;  // the form goes unseen
    }
    form->ShowModal();
}
