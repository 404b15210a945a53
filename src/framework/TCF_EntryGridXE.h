#pragma once

#include "data/DataSource.h"
#include "data/Query.h"
#include "framework/TCF_Global_FormXE.h"

#include <memory>

// The frame of a list window: the commands new, alter, delete, find, filter, print and
// close over the rows of MainTable, enabled only when they make sense. The derived list
// form supplies the query, the grid on dsMainTable and the buttons' actions.
class TCF_EntryGridXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    // MainTable runs on the given connection (the session's DBXConnection).
    explicit TCF_EntryGridXE(data::Connection* connection, QWidget* parent = nullptr);
    ~TCF_EntryGridXE() override;

    data::Query* MainTable = nullptr;
    data::DataSource* dsMainTable = nullptr;

    widgets::SpeedButton* btnNovo = nullptr;
    widgets::SpeedButton* btnAltera = nullptr;
    widgets::SpeedButton* btnExclui = nullptr;
    QFrame* Template_Separator2 = nullptr;
    widgets::SpeedButton* btnLocaliza = nullptr;
    widgets::SpeedButton* btnPesquisa = nullptr;
    widgets::SpeedButton* btnFiltro = nullptr;
    widgets::SpeedButton* btnImprime = nullptr;
    QFrame* Template_Separator3 = nullptr;
    widgets::SpeedButton* btnSair = nullptr;

    // Dataset handlers; a derived form that handles one of these events calls these first.
    virtual void MainTableAfterOpen(data::DataSet& DataSet);
    virtual void MainTableAfterPost(data::DataSet& DataSet);
    virtual void MainTableAfterDelete(data::DataSet& DataSet);
    virtual void btnSairClick(QObject* Sender);

    // The user may not insert, or delete, in this screen: the commands that would are off.
    bool NO_Insert = false;
    bool NO_Delete = false;

    // btnNovo is enabled unless the user may not insert; btnAltera, btnExclui and btnImprime,
    // when visible, are enabled exactly when MainTable has a current row (btnExclui only when
    // the user may delete; a hidden button keeps its state).
    virtual void HabilitaBotoes();

private:
    std::unique_ptr<data::Query> mainTable_;
};
