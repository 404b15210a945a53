#include "parametros/editor/EditorPage.h"

namespace parametros::editor {

// Each tab's source file adds its page here, in the order of the top-level pages.
std::vector<std::unique_ptr<EditorPage>> criaPaginas(TF_ParametrosVendaDetalhe& editor)
{
    (void)editor;
    std::vector<std::unique_ptr<EditorPage>> paginas;
    return paginas;
}

} // namespace parametros::editor
