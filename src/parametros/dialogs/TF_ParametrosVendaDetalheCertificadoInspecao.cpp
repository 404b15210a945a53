/*
 * Builds a record window for one certificate note, with the note's id as display text above two
 * memos, all bound to the data source the caller passes in. The window keeps no copy of the note:
 * what is shown and typed goes through that source. The constructor creates and binds the controls
 * before laying them out, and FormShow then picks where typing starts.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheCertificadoInspecao.h"

#include "widgets/Edits.h"

#include <QGridLayout>
#include <QLabel>

TF_ParametrosVendaDetalheCertificadoInspecao::TF_ParametrosVendaDetalheCertificadoInspecao(
    data::DataSource* DS_Certificado_Inspecao, QWidget* parent)
    : TCF_DetailGridXE(parent), DS_Certificado_Inspecao(DS_Certificado_Inspecao)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheCertificadoInspecao"));
    setCaption(QStringLiteral("Detalhes Observação Certificado Inspeção Sanitária"));
    resize(560, 360);

    auto* layout = new QGridLayout(clientArea());
    layout->setContentsMargins(8, 8, 8, 8);
    // Top alignment keeps a caption level with the first line of its memo when the row grows
    // taller.
    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new QLabel(caption, clientArea());
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    // The captured name is the constructor's parameter, which hides the member of the same name;
    // both hold the same pointer.
    const auto memo = [this, DS_Certificado_Inspecao](const char* name, const QString& field) {
        auto* m = new widgets::DBMemo(clientArea(), QString::fromLatin1(name));
        m->setDataSource(DS_Certificado_Inspecao);
        m->setDataField(field);
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return m;
    };

    Label1 = label("Label1", QStringLiteral("Código"));
    DBText1 = new widgets::DBText(clientArea(), QStringLiteral("DBText1"));
    DBText1->setDataSource(DS_Certificado_Inspecao);
    DBText1->setDataField(QStringLiteral("ID_PARAMETROS_OBS_CERTIFICADO"));
    Label2 = label("Label2", QStringLiteral("Observação Geral"));
    DBMemo1 = memo("DBMemo1", QStringLiteral("OBSERVACAO_GERAL"));
    Label3 = label("Label3", QStringLiteral("Observação Corpo"));
    DBMemo2 = memo("DBMemo2", QStringLiteral("OBSERVACAO_CORPO"));
    // Set only now because a buddy has to be an existing widget.
    Label2->setBuddy(DBMemo1);
    Label3->setBuddy(DBMemo2);

    layout->addWidget(Label1, 0, 0);
    layout->addWidget(DBText1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(DBMemo1, 1, 1);
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(DBMemo2, 2, 1);
    // Spare width goes to the control column, and spare height is split evenly between the two
    // memo rows, while the id row keeps its natural height.
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
}

void TF_ParametrosVendaDetalheCertificadoInspecao::FormShow(QObject* Sender)
{
    // Set before the base call, so the field is already chosen when the frame's own show handling
    // runs.
    FirstTabField = DBMemo1;
    TCF_DetailGridXE::FormShow(Sender);
}
