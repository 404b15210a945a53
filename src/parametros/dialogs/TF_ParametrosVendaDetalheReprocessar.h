#pragma once

#include "framework/TCF_Single_FormXE.h"

#include <QStringList>

class QFrame;
class QGridLayout;
class QLabel;

namespace data {
class Query;
}
namespace widgets {
class Edit;
class SpeedButton;
}

// What the two reprocessing dialogs share: the customer (0 for all of them) with its search,
// the "&Reprocessar" command that checks the dates, runs the computation in the database with
// a busy cursor and the "Reprocessando, aguarde..." panel, and reports the end. Dates are
// checked against the database's date, the same one that proposes them.
class TF_ParametrosVendaDetalheReprocessar : public TCF_Single_FormXE {
    Q_OBJECT
public:
    explicit TF_ParametrosVendaDetalheReprocessar(QWidget* parent = nullptr);

    widgets::SpeedButton* B_OK = nullptr;
    widgets::Edit* edtClienteMac = nullptr;
    widgets::SpeedButton* btn_ClienteMac = nullptr;
    QLabel* lblClienteMac = nullptr;
    QFrame* pnlReprocesso = nullptr;

    virtual void FormShow(QObject* Sender);
    void B_OKClick(QObject* Sender);
    void btn_ClienteMacClick(QObject* Sender);
    void edtClienteMacKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtClienteMacExit(QObject* Sender);

    // The date of an edit ("dd/mm/yyyy"); refuses an incomplete or impossible date.
    static double dataDoEdit(widgets::Edit* edit);
    // The database's date, without its time.
    static double hojeServidor();

protected:
    // A date edit with its label on the dates' line.
    widgets::Edit* criaData(const QString& name, const QString& caption);
    // The dates proposed on show, for the server's day `hoje`.
    virtual void propoeDatas(double hoje) = 0;
    // Refuses (message and abort) dates the computation must not run for.
    virtual void verificaDatas(double hoje) = 0;
    // The two lines of the call and its date parameters.
    virtual QStringList chamada() const = 0;
    virtual void ligaDatas(data::Query& q) const = 0;

private:
    QGridLayout* grade_ = nullptr;
    int colunaDatas_ = 1;
};
