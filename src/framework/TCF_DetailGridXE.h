#pragma once

#include <functional>

#include "data/Query.h"
#include "framework/TCF_Global_FormXE.h"

#include <QPointer>
#include <vector>

namespace widgets {
class DBGridColumn;
}

// The saved state of one control switched off by consult mode (entry 0 holds only the
// window's parked show handler).
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid"
    bool Enabled = false;
    bool ReadOnly = false;
    widgets::NotifyEvent OnShow;
    widgets::NotifyEvent OnEnter;    // not used
    widgets::NotifyEvent OnExit;     // not used
    widgets::NotifyEvent OnKeyDown;  // not used
};
// Room for the parked show handler and 512 controls; a window with more controls of the
// recorded kinds gets more entries rather than leaving commands enabled in consult mode.
using TSavedObjects = std::vector<TSavedObject>;
constexpr int SavedObjectsCapacity = 513;

// The user's rights on the screen (the suite's permission flags): true forbids.
struct PermissoesTela {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
PermissoesTela lePermissoesTela(data::Connection& db);

// The frame of the windows that edit one record of a dataset owned by their caller: puts
// the dataset into insert or edit state, shows the window modally, stores the record in a
// transaction, asks about unsaved changes on closing and cancels what is left unsaved.
// Users without update permission get consult mode (the commands switched off).
class TCF_DetailGridXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_DetailGridXE(QWidget* parent = nullptr);

    data::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    QWidget* FirstTabField = nullptr;

    widgets::SpeedButton* B_Novo = nullptr;
    widgets::SpeedButton* B_Grava = nullptr;
    QFrame* Template_Separator2 = nullptr;
    widgets::SpeedButton* B_Sair = nullptr;
    widgets::PopupMenu* Detail_PopupMenu = nullptr;
    widgets::MenuItem* Novo1 = nullptr;
    widgets::MenuItem* Grava1 = nullptr;
    widgets::MenuItem* N1 = nullptr;
    widgets::MenuItem* Sair1 = nullptr;

    // Entry operations, called by the owner of the dataset.
    void NovoRegistro(data::Query* MTable);
    void AlteraRegistro(data::Query* MTable);
    // Pergunta: ask first; Retorno: the answer assumed when not asking (6 is yes).
    void ExcluiRegistro(data::Query* MTable, bool Pergunta, int Retorno);

    // Inner operations.
    void Novo();
    void Altera();
    // Stores the record; a derived form that keeps data of its own beside the record stores
    // it here too, so that every way of saving (its buttons, the closing question) does.
    virtual void Grava();
    void Cancela();
    void ExecutaOnExit();
    void CliqueTitulo(widgets::DBGridColumn* Column);
    // Whether there is anything unsaved, for the question on closing: the record's changes,
    // and those a derived form keeps beside it.
    virtual bool DadosAlterados();

    // Handlers; the frame binds them to its window's events and buttons. A derived form
    // that overrides one calls the frame's version.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormActivate(QObject* Sender);
    virtual void FormClose(QObject* Sender, widgets::CloseAction& Action);
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    virtual void B_GravaClick(QObject* Sender);
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    // For a derived form to bind to the menu items: they click the buttons.
    void Novo1Click(QObject* Sender);
    void Grava1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

    // Controls built under `root` after the window was shown (a page filled when first
    // needed) get the window's consult mode, when it is in effect.
    void controlsAdded(QWidget* root);

    // For tests and diagnostics.
    int savedObjectsCount() const { return SavedObjectsCount; }
    bool consultModePending() const { return SaveObjectsNow; }

protected:
    // Runs the change, applies the cached changes and commits, in a transaction (joining one
    // already open); on a failure rolls back, runs onFailure and raises the error again.
    void storeInTransaction(const std::function<void()>& change, const std::function<void()>& onFailure);

private:
    // The connection of MainTable; a clear error when there is no dataset or it has none.
    data::Connection& connection() const;
    void readPermissions();
    void restoreSavedObjects();
    // Consult mode: records and switches off the commands and plain grids under `root`.
    void switchOffForConsultation(QObject* root);

    bool SaveObjectsNow = false;
    TSavedObjects SavedObjects;
    int SavedObjectsCount = 0;
};
