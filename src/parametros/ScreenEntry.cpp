// Ex_F_ParametrosVenda: the entry point through which the host opens the screen. Like every
// entry point it catches nothing: an error reaches the host unchanged.
#include "data/DateTime.h"
#include "module/GlobalLibrary.h"
#include "module/Helpers.h"
#include "module/ModuleWindows.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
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
