/*
 * Builds the entry form of one freight modality from a list of control declarations bound to
 * DS_ModalidadeFrete. The constructor creates the controls and then looks them up by name;
 * FormShow names the code as the first field before handing over to the frame.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheModalidadeFrete.h"

#include "widgets/Choices.h"
#include "widgets/ControlFactory.h"
#include "widgets/Edits.h"

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TF_ParametrosVendaDetalheModalidadeFrete::TF_ParametrosVendaDetalheModalidadeFrete(data::DataSource* DS_ModalidadeFrete,
                                                                                   QWidget* parent)
    : TCF_DetailGridXE(parent)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheModalidadeFrete"));
    setCaption(s("Detalhes Modalidade Frete"));
    resize(420, 170);

    using widgets::ControlDecl;
    using widgets::ControlKind;
    // Items and values pair by position: choosing "Terceiro" stores T, and "-" stores X.
    // Reordering one list requires reordering the other.
    const std::vector<ControlDecl> controles{
        {.name = s("DBEdit1"), .caption = s("Código"), .field = s("CODIGO_MODALIDADE_FRETE"), .width = 60},
        {.name = s("DBEdit2"), .caption = s("Descrição"), .field = s("DESCRICAO")},
        {.name = s("DBRadioGroup1"), .caption = s("Tipo Transporte"), .field = s("TIPO_TRANSPORTE"),
         .kind = ControlKind::RadioGroup, .items = {s("Próprio"), s("Terceiro"), s("-")}, .values = {s("P"), s("T"), s("X")},
         .columns = 3},
    };
    widgets::buildControls(clientArea(), controles, DS_ModalidadeFrete);
    // These names must match the declarations above: findChild returns null for an unknown name,
    // and the pointers are used right below.
    DBEdit1 = findChild<widgets::DBEdit*>(s("DBEdit1"));
    DBEdit2 = findChild<widgets::DBEdit*>(s("DBEdit2"));
    DBRadioGroup1 = findChild<widgets::DBRadioGroup*>(s("DBRadioGroup1"));
    DBRadioGroup1->setFlat(true);  // no border
    DBEdit1->setMaxLength(2);
}

void TF_ParametrosVendaDetalheModalidadeFrete::FormShow(QObject* Sender)
{
    FirstTabField = DBEdit1;
    TCF_DetailGridXE::FormShow(Sender);
}
