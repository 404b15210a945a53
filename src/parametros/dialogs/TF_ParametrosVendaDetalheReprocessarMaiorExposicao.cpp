/*
 * Supplies the parts of a reprocessing dialog that depend on a single base date: the edit, its
 * proposed value, its upper limit, and the PL/SQL block with its date parameter. The date lives
 * only as text in the edit, which verificaDatas and ligaDatas each convert again.
 */
#include "parametros/dialogs/TF_ParametrosVendaDetalheReprocessarMaiorExposicao.h"

#include "data/DateTime.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

TF_ParametrosVendaDetalheReprocessarMaiorExposicao::TF_ParametrosVendaDetalheReprocessarMaiorExposicao(QWidget* parent)
    : TF_ParametrosVendaDetalheReprocessar(parent)
{
    setObjectName(QStringLiteral("F_ParametrosVendaDetalheReprocessarMaiorExposicao"));
    setCaption(QString::fromUtf8("Reprocessar Maior Exposição Cliente"));
    edtDataBase = criaData(QStringLiteral("edtDataBase"), QStringLiteral("Data Base"));
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::propoeDatas(double hoje)
{
    edtDataBase->setText(data::dateToText(hoje));
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::verificaDatas(double hoje)
{
    // The comparison is strict because propoeDatas fills in today itself; with >= the proposed
    // date would be refused.
    if (dataDoEdit(edtDataBase) > hoje) {
        widgets::MessageDlg(QString::fromUtf8("Atenção! Não é permitido reprocessar informando uma Data maior que a data do "
                                              "sistema."),
                            widgets::MsgType::Information, widgets::mbOK);
        data::Abort();
    }
}

QStringList TF_ParametrosVendaDetalheReprocessarMaiorExposicao::chamada() const
{
    return {QStringLiteral(" BEGIN ZEBLO_FIN.PKG_CLIENTE_ACUMULO_DEBITO.CALCULA_MAIOR_EXPOSICAO(:CLIENTE, :DATA_BASE);"),
            QStringLiteral("  COMMIT; end;")};
}

void TF_ParametrosVendaDetalheReprocessarMaiorExposicao::ligaDatas(data::Query& q) const
{
    // The name must match the :DATA_BASE placeholder in chamada; CLIENTE, the other placeholder,
    // is not set here.
    q.paramByName(QStringLiteral("DATA_BASE")).setAsDateTime(dataDoEdit(edtDataBase));
}
