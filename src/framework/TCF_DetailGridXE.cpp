/*
 * Runs a modal form that inserts or edits one record of a query handed in by the caller, and
 * deletes records without showing the form. NovoRegistro and AlteraRegistro set MainTable first,
 * since the connection and the permissions are reached through it, then put the dataset in insert
 * or edit state and show the form. Saves and deletions go through storeInTransaction, which may
 * run the change again after a question. When AlteraRegistro finds updating denied, FormActivate
 * switches the form to consultation, keeping the earlier states in SavedObjects for
 * restoreSavedObjects.
 */
#include "framework/TCF_DetailGridXE.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "framework/GravacaoSemMensagem.h"
#include "framework/RecordChanges.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace {

// The hourglass while the list is reopened, restored also on failure.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

// CliqueTitulo looks for this text to find the sort it added earlier; a query that already carries
// the line depends on it staying the same.
const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");

} // namespace

TCF_DetailGridXE::TCF_DetailGridXE(QWidget* parent) : TCF_Global_FormXE(parent), SavedObjects(SavedObjectsCapacity)
{
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Gravar e inserir um registro"));
    B_Grava = ToolBar1->addButton(QStringLiteral("B_Grava"), QStringLiteral("&Grava"), QStringLiteral("Gravar e fechar a tela"));
    Template_Separator2 = ToolBar1->addSeparator(QStringLiteral("Template_Separator2"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };
    B_Grava->OnClick = [this](QObject* sender) { B_GravaClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    Detail_PopupMenu = new widgets::PopupMenu(this, QStringLiteral("Detail_PopupMenu"));
    Novo1 = Detail_PopupMenu->addItem(QStringLiteral("Novo1"), QStringLiteral("&Novo"), Qt::Key_Insert);
    Grava1 = Detail_PopupMenu->addItem(QStringLiteral("Grava1"), QStringLiteral("&Grava"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N1 = Detail_PopupMenu->addSeparatorItem(QStringLiteral("N1"));
    Sair1 = Detail_PopupMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    Detail_PopupMenu->attachTo(this);

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnActivate = [this](QObject* sender) { FormActivate(sender); };
    OnClose = [this](QObject* sender, widgets::CloseAction& action) { FormClose(sender, action); };
}

// ---------------------------------------------------------------- entry operations

data::Connection& TCF_DetailGridXE::connection() const
{
    if (!MainTable)
        throw data::DataSetError(QStringLiteral("%1: nenhum conjunto de dados para editar").arg(objectName()));
    if (!MainTable->connection())
        throw data::DataSetError(QStringLiteral("%1: o conjunto de dados não tem conexão com o banco").arg(MainTable->name));
    return *MainTable->connection();
}

PermissoesTela lePermissoesTela(data::Connection& db)
{
    data::Query query(&db);
    // NVL turns an unset permission into 0, and below just the value 1 denies the operation: null
    // or 0 leaves it allowed.
    query.sql().setText(QStringLiteral(
        "SELECT NVL(zeblo.pkg_zeblo.get_NO_INSERT,0) NO_INSERT, NVL(zeblo.pkg_zeblo.get_NO_UPDATE,0) NO_UPDATE, "
        "NVL(zeblo.pkg_zeblo.get_NO_DELETE,0) NO_DELETE from DUAL"));
    query.open();
    const data::Value one(1);
    PermissoesTela p;
    p.NO_Insert = query.fieldByName(QStringLiteral("NO_INSERT")).value() == one;
    p.NO_Update = query.fieldByName(QStringLiteral("NO_UPDATE")).value() == one;
    p.NO_Delete = query.fieldByName(QStringLiteral("NO_DELETE")).value() == one;
    return p;
}

void TCF_DetailGridXE::readPermissions()
{
    const PermissoesTela p = lePermissoesTela(connection());
    NO_Insert = p.NO_Insert;
    NO_Update = p.NO_Update;
    NO_Delete = p.NO_Delete;
}

void TCF_DetailGridXE::restoreSavedObjects()
{
    // Slot 0 holds the parked OnShow handler; the recorded controls start at slot 1.
    OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        const TSavedObject& saved = SavedObjects[i];
        if (!saved.SavedObject)
            continue;
        if (saved.SavedClass == u"TSpeedButton" || saved.SavedClass == u"TMenuItem") {
            if (auto* button = qobject_cast<widgets::SpeedButton*>(saved.SavedObject))
                button->setEnabled(saved.Enabled);
            else if (auto* item = qobject_cast<widgets::MenuItem*>(saved.SavedObject))
                item->setEnabled(saved.Enabled);
        } else if (saved.SavedClass == u"TDBGrid") {
            if (auto* grid = qobject_cast<widgets::DBGrid*>(saved.SavedObject))
                grid->setReadOnly(saved.ReadOnly);
        }
    }
}

void TCF_DetailGridXE::NovoRegistro(data::Query* MTable)
{
    MainTable = MTable;
    readPermissions();
    if (SavedObjectsCount > 0)
        restoreSavedObjects();
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    // Closing without saving can leave the record in insert state; cancelling drops it before the
    // caller uses the dataset again.
    if (MainTable->editing())
        MainTable->cancel();
}

void TCF_DetailGridXE::AlteraRegistro(data::Query* MTable)
{
    MainTable = MTable;
    readPermissions();
    // FormActivate empties OnShow for a consultation, so the parked handler is put back before
    // this showing.
    if (!OnShow)
        OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    if (MainTable->editing())
        MainTable->cancel();
}

// With Pergunta false, the caller's Retorno decides: mrYes deletes without asking, and other
// values do nothing. With Pergunta true it is overwritten by the user's answer.
void TCF_DetailGridXE::ExcluiRegistro(data::Query* MTable, bool Pergunta, int Retorno)
{
    if (Pergunta)
        Retorno = widgets::MessageDlg(QStringLiteral("Deseja excluir registro?"), widgets::MsgType::Confirmation,
                                      widgets::mbYesNo);
    if (Retorno != widgets::mrYes)
        return;
    MainTable = MTable;
    // A refused deletion brings the record back.
    storeInTransaction([this] { MainTable->remove(); }, [this] { Cancela(); });
}

// `change` may run several times, since a question rolls back and starts over; `onFailure` runs
// after each failed attempt and must return the dataset to a state from which `change` can run
// again. For a deletion, Cancela brings the record back for remove(); for a save, Altera reopens
// it for post().
void TCF_DetailGridXE::storeInTransaction(const std::function<void()>& change, const std::function<void()>& onFailure)
{
    // No message is shown while the transaction is open: the save's refusals wait for its
    // rollback, and a question starts the save again once it is answered.
    framework::gravaSemMensagemNaTransacao(
        connection(),
        [&] {
            change();
            MainTable->applyUpdates();
        },
        onFailure);
    // Reached just when the save returns without an error, so that the cached changes are not
    // marked as stored after a rollback.
    MainTable->commitUpdates();
}

// ---------------------------------------------------------------- inner operations

void TCF_DetailGridXE::Novo()
{
    MainTable->insert();
}

void TCF_DetailGridXE::Altera()
{
    MainTable->edit();
}

void TCF_DetailGridXE::Grava()
{
    // On failure the record stays (or comes back) in edit state with the user's values.
    storeInTransaction([this] { MainTable->post(); }, [this] { Altera(); });
}

bool TCF_DetailGridXE::DadosAlterados()
{
    // The first test is for updates already in the cache, the second for changes still in the
    // current record.
    return MainTable->updatesPending() || RegistroAlterado(MainTable);
}

void TCF_DetailGridXE::Cancela()
{
    MainTable->cancelUpdates();
}

// Completes the focused control's input before a save or a close, then returns the focus to it.
// The exit handler is run directly after the focus is removed, so an exception from it reaches the
// caller and stops the save.
void TCF_DetailGridXE::ExecutaOnExit()
{
    QWidget* control = focusedControl();
    if (!control) {
        RemoveFocus();
        return;
    }
    widgets::ControlEvents* events = widgets::controlEventsOf(control, this);
    widgets::NotifyEvent exitHandler;
    // Taken off the control so that losing the focus does not run it too; giveBack puts it back on
    // both paths.
    if (events && events->isDataBoundEdit())
        exitHandler = std::exchange(events->OnExit, nullptr);
    // The exit handler may destroy the control; the guard then becomes null and giveBack touches
    // neither it nor `events`.
    QPointer<QWidget> guard(control);
    // The widget that had the focus inside the control (a grid's cell editor) gets it back,
    // so that text it still holds is not written again as it loses the focus.
    QPointer<QWidget> focusInside(QApplication::focusWidget());
    const auto giveBack = [&] {
        if (!guard)
            return;
        if (events && exitHandler)
            events->OnExit = exitHandler;
        if (focusInside && focusInside != guard && guard->isAncestorOf(focusInside) && canTakeFocus(focusInside))
            focusInside->setFocus(Qt::OtherFocusReason);
        else if (canTakeFocus(guard))
            guard->setFocus(Qt::OtherFocusReason);
    };
    try {
        RemoveFocus();
        if (exitHandler)
            exitHandler(control);
    } catch (...) {
        giveBack();
        throw;
    }
    giveBack();
}

void TCF_DetailGridXE::CliqueTitulo(widgets::DBGridColumn* Column)
{
    if (!Column)
        return;
    const WaitCursor hourglass;
    auto* query = dynamic_cast<data::Query*>(Column->grid()->dataSet());
    if (!query)
        throw data::DataSetError(
            QStringLiteral("A grade %1 não mostra uma consulta que possa ser ordenada").arg(Column->grid()->objectName()));
    QStringList lines = query->sql().lines();
    int k = query->sql().indexOfLineContaining(OrderByMarker, true);
    if (k < 0)
        k = 0;
    if (k > 0)
        lines = lines.mid(0, k);
    else
        lines << WhereMarker;
    QString name = Column->fieldName();
    // Doubling keeps a quote inside the quoted identifier: the field a"b becomes "a""b".
    name.replace(u'"', QStringLiteral("\"\""));
    lines << OrderByMarker << QStringLiteral("ORDER BY \"%1\"").arg(name);
    query->sql().setLines(lines);
    query->close();
    query->open();
}

// ---------------------------------------------------------------- handlers

void TCF_DetailGridXE::FormCreate(QObject*)
{
    FirstTabField = ActiveControl;
}

void TCF_DetailGridXE::FormShow(QObject*)
{
    if (canTakeFocus(FirstTabField))
        FirstTabField->setFocus(Qt::OtherFocusReason);
}

namespace {

// The window an object belongs to: its nearest window up the parents, popup menus counting
// as part of the window they pop up from.
QWidget* ownerWindow(QObject* object)
{
    for (QObject* o = object; o; o = o->parent()) {
        auto* widget = qobject_cast<QWidget*>(o);
        // A QMenu is itself a window to Qt, so without the last test the items of this form's
        // popup menu would seem to belong elsewhere.
        if (widget && widget->isWindow() && !qobject_cast<QMenu*>(widget))
            return widget;
    }
    return nullptr;
}

} // namespace

void TCF_DetailGridXE::FormActivate(QObject*)
{
    if (!SaveObjectsNow)
        return;
    raise();
    // A consult mode still in effect from an earlier showing is undone first, so that the
    // states recorded now are the real ones and not the switched-off ones (else a later
    // NovoRegistro would "restore" the commands disabled).
    if (SavedObjectsCount > 1) {
        // restoreSavedObjects also overwrites OnShow with the parked one, so the handler set for
        // this showing is held aside and put back.
        const widgets::NotifyEvent current = OnShow;
        restoreSavedObjects();
        OnShow = current;
    }
    SavedObjects[0].OnShow = OnShow;
    OnShow = nullptr;
    SavedObjectsCount = 1;
    switchOffForConsultation(this);
    SaveObjectsNow = false;
}

// Adds to the list rather than restarting it, so controls created later are restored along with
// the rest. Each state is recorded before it is changed, as recording afterwards would save the
// switched-off value.
void TCF_DetailGridXE::switchOffForConsultation(QObject* root)
{
    const auto record = [this](QObject* object, const QString& className, bool enabled, bool readOnly) {
        // Growing may move the entries, so it comes before the reference is taken.
        if (SavedObjectsCount >= int(SavedObjects.size()))
            SavedObjects.resize(SavedObjects.size() + 1);
        TSavedObject& entry = SavedObjects[SavedObjectsCount++];
        entry = TSavedObject{};
        entry.SavedObject = object;
        entry.SavedClass = className;
        entry.Enabled = enabled;
        entry.ReadOnly = readOnly;
    };
    // Exactly the plain classes: a derived button or grid is left alone, and so are the
    // controls of other windows this one owns (its sub-dialogs have their own permissions).
    QList<QObject*> objects = root->findChildren<QObject*>();
    // findChildren() leaves out the root itself, which matters when a single added button or grid
    // is passed.
    if (root != this)
        objects.prepend(root);
    for (QObject* object : objects) {
        if (ownerWindow(object) != this)
            continue;
        const QMetaObject* type = object->metaObject();
        // Comparing meta-objects matches the exact class, which also makes the static_cast valid;
        // qobject_cast would accept derived classes too. B_Sair and, below, Sair1 stay enabled so
        // that the window can still be closed.
        if (type == &widgets::SpeedButton::staticMetaObject && object->objectName() != u"B_Sair") {
            auto* button = static_cast<widgets::SpeedButton*>(object);
            record(object, QStringLiteral("TSpeedButton"), button->isEnabled(), false);
            button->setEnabled(false);
        } else if (type == &widgets::MenuItem::staticMetaObject && object->objectName() != u"Sair1") {
            auto* item = static_cast<widgets::MenuItem*>(object);
            record(object, QStringLiteral("TMenuItem"), item->isEnabled(), false);
            item->setEnabled(false);
        } else if (type == &widgets::DBGrid::staticMetaObject) {
            auto* grid = static_cast<widgets::DBGrid*>(object);
            record(object, QStringLiteral("TDBGrid"), false, grid->isReadOnly());
            grid->setReadOnly(true);
        }
    }
}

void TCF_DetailGridXE::controlsAdded(QWidget* root)
{
    // Consult mode in effect: the new controls are switched off as the others were (and come
    // back with them); while it is still to come, its walk will find them.
    if (root && SavedObjectsCount > 0 && !SaveObjectsNow)
        switchOffForConsultation(root);
}

void TCF_DetailGridXE::FormClose(QObject*, widgets::CloseAction& Action)
{
    if (!MainTable || NO_Update)
        return;
    // Text still held by the focused control has to reach the record first, or the change check
    // below would miss it.
    if (MainTable->editing())
        ExecutaOnExit();
    // Without cached updates no question is asked; a record still being edited is cancelled by
    // NovoRegistro or AlteraRegistro once ShowModal returns.
    if (!MainTable->cachedUpdates())
        return;
    if (!DadosAlterados())
        return;
    switch (widgets::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"),
                                widgets::MsgType::Confirmation, widgets::mbYesNoCancel)) {
    case widgets::mrYes: Grava(); break;
    case widgets::mrNo: Cancela(); break;
    // Cancelling the question keeps the window open with the changes untouched.
    default: Action = widgets::CloseAction::caNone; break;
    }
}

void TCF_DetailGridXE::FormKeyPress(QObject*, QChar& Key)
{
    MoveOnEnter(*this, Key, true);
}

void TCF_DetailGridXE::B_GravaClick(QObject*)
{
    // The order matters: the exit handling completes the record, and an error there or in the save
    // skips Close(), leaving the form open for correction.
    ExecutaOnExit();
    Grava();
    Close();
}

void TCF_DetailGridXE::B_NovoClick(QObject* Sender)
{
    ExecutaOnExit();
    Grava();
    Novo();
    // The form is already on screen, so the show handler is called by hand for the new record;
    // with FormShow, this moves the focus to the first field.
    if (OnShow)
        OnShow(Sender);
}

void TCF_DetailGridXE::B_SairClick(QObject*)
{
    Close();
}

void TCF_DetailGridXE::Novo1Click(QObject*)
{
    B_Novo->Click();
}

void TCF_DetailGridXE::Grava1Click(QObject*)
{
    B_Grava->Click();
}

void TCF_DetailGridXE::Sair1Click(QObject*)
{
    B_Sair->Click();
}
