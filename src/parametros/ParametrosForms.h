#pragma once

#include <QPointer>

class TF_ParametrosVenda;
class TCF_DetailGridXE;

// The module-wide references of the parameters screen.
namespace parametros {

// The list window opened by the host's last call (null once it is gone).
extern QPointer<TF_ParametrosVenda> F_ParametrosVenda;

// The editor window that a command of the list is running (null between commands). The list's
// dataset handlers and the editor's sub-dialogs reach the editor's controls and queries
// through it.
extern QPointer<TCF_DetailGridXE> F_ParametrosVendaDetalhe;

} // namespace parametros
