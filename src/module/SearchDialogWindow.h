#pragma once

class TF_PesquisaGlobalXE;

namespace module {

// Registers the module's one search dialog as a module window: created with the other
// module windows (createModuleWindows, at the first entry call) and destroyed by LibExit
// (destroyModuleWindows). Calling it again registers nothing more.
void registerSearchDialog();

// The shared search dialog that every lookup calls:
//   module::F_PesquisaGlobalXE().Open(sql, resultField, defaultField, defaultOperator, pgWordSearch, orderField)
// Its queries run on the session's DBXConnection as it is when they run. When the module
// windows do not exist yet (a screen driven without the entry points, as in tests), the first
// call creates them; destroyModuleWindows releases the dialog again.
TF_PesquisaGlobalXE& F_PesquisaGlobalXE();

} // namespace module
