/*
 * Shows the rows of a caller's query in a modal window and returns one column of the row the user
 * picks. Open() wraps the query in an outer SELECT followed by two marker lines, reads the rows,
 * sets the window up for the chosen style and waits for the modal result. While the window is up,
 * a search rewrites the lines at the WHERE marker and a title click those at the ORDER BY marker,
 * and both then call reopen(). The SQL text held by the query is thus the shared state, and both
 * markers have to survive each rewrite.
 */
#include "framework/TF_PesquisaGlobalXE.h"

#include "data/Errors.h"
#include "data/Field.h"
#include "widgets/HandlerGuard.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

// The markers are SQL comments, harmless to the statement, that stay in the text so that a later
// search or sort can find the lines to replace. Each stands on a line of its own, because whole
// lines are removed.
const QString TF_PesquisaGlobalXE::kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString TF_PesquisaGlobalXE::kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");
// Written without the colon, which Predicado() adds in the SQL text. Each search sets this
// parameter, so the name is reserved and a caller's query should not use it for its own.
const QString TF_PesquisaGlobalXE::kSearchParam = QStringLiteral("VALOR_PESQUISA");

namespace {

// The hourglass while the rows are read, restored also when reading fails.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack; a copy would pop it twice for one push.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A column name as a quoted identifier: a double quote inside the name is doubled, so no
// name (the caller's alias, the order column) can end the identifier early.
QString quotedName(const QString& name)
{
    // For example, a"b becomes "a""b". Standard SQL matches a quoted name in its exact case, so an
    // order column has to be spelled as the result spells it.
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

bool isRowid(const QString& name)
{
    return name.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0;
}

// The grid's columns get a width from the field's size and title, so that a code and a
// description show without measuring every row (the result can hold many thousands).
int columnWidthFor(const data::Field& field, const QFontMetrics& metrics)
{
    // Used for the field types not listed below.
    int chars = 20;
    switch (field.dataType()) {
    case data::FieldType::Int8:
    case data::FieldType::Int16:
    case data::FieldType::Int32:
    case data::FieldType::Int64: chars = 10; break;
    case data::FieldType::Decimal:
    case data::FieldType::Float: chars = 14; break;
    case data::FieldType::DateTime: chars = 16; break;
    case data::FieldType::Text: chars = field.size() > 0 ? std::min(field.size(), 50) : 30; break;
    default: break;
    }
    // The title may need more room than the data: a 10-character title over an integer column
    // gives 12 characters, not 10. The 2 extra leave some margin.
    chars = std::max<int>(chars, static_cast<int>(field.displayLabel().size()) + 2);
    // With an average character width of 7, an integer column with a short title gets 7 * 10 + 12
    // = 82 pixels, and a text of size 200, capped at 50 characters, gets 362. The clamp keeps
    // extreme fonts and titles between 40 and 400.
    return std::clamp(metrics.averageCharWidth() * chars + 12, 40, 400);
}

} // namespace

// The query starts without a connection; Open() asks the function for one each time, so the window
// can be built before a connection exists and follows a later change of it.
TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(std::function<data::Connection*()> connection, QWidget* parent)
    : TCF_Global_FormXE(parent),
      connection_(std::move(connection)),
      query_(std::make_unique<data::Query>(nullptr, std::source_location::current()))
{
    setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    setCaption(QStringLiteral("Pesquisa "));
    query_->name = QStringLiteral("cdsMain");
    dsMain = new data::DataSource(this);
    dsMain->setObjectName(QStringLiteral("dsMain"));
    dsMain->setDataSet(query_.get());
    buildControls();
    buildMenus();
    OnShow = [this](QObject* sender) { FormShow(sender); };
    resize(640, 420);
}

// The pointer is captured as it is and handed out at each Open(), so the connection has to stay
// valid as long as the window is used.
TF_PesquisaGlobalXE::TF_PesquisaGlobalXE(data::Connection* connection, QWidget* parent)
    : TF_PesquisaGlobalXE(std::function<data::Connection*()>([connection] { return connection; }), parent)
{
}

TF_PesquisaGlobalXE::~TF_PesquisaGlobalXE()
{
    // The grid and the data source go with the window; they must not see the rows go first.
    dsMain->setDataSet(nullptr);
}

// The order is part of the interface: DefaultOperator counts from 1 in this list, so 1 is
// "Iniciado", 4 is "=" and 9 is "<>". Predicado() compares the texts themselves, so a renamed item
// has to be renamed there too.
const QStringList& TF_PesquisaGlobalXE::operatorItems()
{
    static const QStringList items{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return items;
}

void TF_PesquisaGlobalXE::buildControls()
{
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), {});
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), {});
    Separator_B_Localiza = ToolBar1->addSeparator(QStringLiteral("Separator_B_Localiza"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                     QStringLiteral("Localiza um registro"));
    // Word_SearchChange() enables it once there is text to search for.
    B_Localiza->setEnabled(false);
    B_Tabela = ToolBar1->addButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), {});
    B_Tabela->setVisible(false);

    B_OK->OnClick = [this](QObject* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };

    auto* client = new QVBoxLayout(clientArea());
    client->setContentsMargins(4, 4, 4, 4);
    client->setSpacing(4);

    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* line = new QHBoxLayout(Panel1);
    line->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new widgets::ComboBox(Panel1, QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new widgets::ComboBox(Panel1, QStringLiteral("ComboBox2"));
    ComboBox2->setItems(operatorItems());
    ComboBox2->setMinimumWidth(90);
    Word_Search = new widgets::Edit(Panel1, QStringLiteral("Word_Search"));
    connect(Word_Search, &QLineEdit::textChanged, this, widgets::guarded([this] { Word_SearchChange(Word_Search); }));
    // Up and Down in the search text move the grid's current row, so that the user picks a
    // found row without leaving the text (Enter there searches again).
    Word_Search->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        // Without a plain Up or Down and an open, non-empty result, the key is left untouched for
        // the text box.
        constexpr int vkUp = 38, vkDown = 40;
        if ((key != vkUp && key != vkDown) || shift != Qt::NoModifier || !query_->active() || query_->isEmpty())
            return;
        if (key == vkDown)
            query_->next();
        else
            query_->prior();
        key = 0;
    };

    auto* radios = new QWidget(Panel1);
    radios->setObjectName(QStringLiteral("Panel_Radios"));
    auto* stack = new QVBoxLayout(radios);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), radios);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), radios);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), radios);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    RadioMaiuscula->setChecked(true);
    for (QRadioButton* r : {RadioMaiuscula, RadioMinuscula, RadioIdentico})
        stack->addWidget(r);

    line->addWidget(ComboBox1);
    line->addWidget(ComboBox2);
    line->addWidget(Word_Search, 1);
    line->addWidget(radios);
    client->addWidget(Panel1);

    DBGrid1 = new widgets::DBGrid(clientArea(), QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setManyRows();
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    QFont bold = DBGrid1->horizontalHeader()->font();
    bold.setBold(true);
    DBGrid1->horizontalHeader()->setFont(bold);
    // Interactive keeps the widths that reopen() sets and still lets the user drag them; a
    // stretching or fit-to-contents mode would override them.
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->setDataSource(dsMain);
    DBGrid1->OnTitleClick = [this](widgets::DBGridColumn& c) { DBGrid1TitleClick(c); };
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    client->addWidget(DBGrid1, 1);

    setTabOrder(ComboBox1, ComboBox2);
    setTabOrder(ComboBox2, Word_Search);
    setTabOrder(Word_Search, RadioMaiuscula);
    setTabOrder(RadioMaiuscula, DBGrid1);
}

void TF_PesquisaGlobalXE::buildMenus()
{
    PopupMenu1 = new widgets::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Pesquisar1 = PopupMenu1->addItem(QStringLiteral("Pesquisar1"), QStringLiteral("&Localizar"), Qt::Key_F3);
    N1 = PopupMenu1->addSeparatorItem(QStringLiteral("N1"));
    OK1 = PopupMenu1->addItem(QStringLiteral("OK1"), QStringLiteral("OK"), Qt::Key_Return);
    Cancela1 = PopupMenu1->addItem(QStringLiteral("Cancela1"), QStringLiteral("Cancela"), Qt::Key_Escape);
    PopupMenu1->attachTo(this);
    PopupMenu1->attachTo(DBGrid1);

    PopupMenu2 = new widgets::PopupMenu(this, QStringLiteral("PopupMenu2"));
    Localizar1 = PopupMenu2->addItem(QStringLiteral("Localizar1"), QStringLiteral("Localizar"), Qt::Key_Return);
    PopupMenu2->attachTo(Word_Search);

    // Enter has two meanings: in the search text it searches (the text's own menu comes
    // first), in every other control of the window it confirms. Each item answers only in
    // its own controls, so the two never compete for the key.
    for (widgets::MenuItem* enter : {OK1, Localizar1}) {
        // Return is the main key and Enter the one on the numeric keypad; both have to work.
        enter->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
        enter->setShortcutContext(Qt::WidgetShortcut);
    }
    // With the widget context a shortcut answers just in the widgets that hold the action, so OK1
    // is added to each of these. Word_Search is left out because Enter there belongs to
    // Localizar1.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, RadioMaiuscula, RadioMinuscula,
                                                      RadioIdentico})
        w->addAction(OK1);

    Pesquisar1->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    OK1->OnClick = [this](QObject* s) { B_OKClick(s); };
    Cancela1->OnClick = [this](QObject* s) { B_CancelaClick(s); };
    Localizar1->OnClick = [this](QObject* s) { Localizar1Click(s); };
}

// ---------------------------------------------------------------- Open

data::Value TF_PesquisaGlobalXE::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                      pgStyle Style, const QString& OrderField)
{
    return Open(SQL, Parametros(), ResultField, DefaultField, DefaultOperator, Style, OrderField);
}

// Runs the query, shows the window and returns the value of column ResultField, counted from 1, in
// the current row. Cancelling, or confirming with no rows, gives an empty Value; a failing query
// or a bad ResultField raises before the window appears.
data::Value TF_PesquisaGlobalXE::Open(const QString& SQL, const Parametros& Params, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    query_->close();
    query_->setConnection(connection_ ? connection_() : nullptr);
    // As a subquery, the caller's SQL exposes its column aliases to the outer WHERE and ORDER BY,
    // whatever clauses it has itself. The closing parenthesis is on its own line, so a trailing
    // line comment in that SQL cannot swallow it. The SQL must not end in a semicolon.
    QStringList lines{QStringLiteral("SELECT * FROM ("), SQL, QStringLiteral(")"), kWhereMarker, kOrderByMarker};
    const QString order = OrderField.trimmed();
    if (!order.isEmpty())
        lines << QStringLiteral("ORDER BY ") + quotedName(order);
    query_->sql().setLines(lines);
    for (const auto& [name, value] : Params)
        query_->paramByName(name).setValue(value);

    // Closes the rows on every way out, exceptions included. The return value is built before this
    // destructor runs, so currentValue() still reads an open dataset.
    struct CloseRows {
        data::Query& q;
        ~CloseRows() { q.close(); }
    } closeRows{*query_};

    {
        // The inner block ends the hourglass before the modal window is shown.
        const WaitCursor wait;
        reopen();
    }
    // The number of columns is known just after opening, so the check waits until here; with two
    // columns, ResultField 0 or 3 raises.
    if (ResultField < 1 || ResultField > query_->fieldCount())
        throw data::DataSetError(QStringLiteral("Pesquisa: a coluna de retorno %1 não existe (a consulta tem %2 colunas).")
                                     .arg(ResultField)
                                     .arg(query_->fieldCount()));
    // Needs the open query, since the column list comes from its fields.
    applyStyle(Style, DefaultField, DefaultOperator);

    // OK can also come with no rows, after a search that found nothing, or with a closed query,
    // when a reopen failed while the window was up.
    if (ShowModal() != widgets::mrOk || !query_->active() || query_->isEmpty())
        return data::Value();
    // ResultField counts from 1 and the fields from 0, so 2 reads field 1.
    return query_->currentValue(ResultField - 1);
}

void TF_PesquisaGlobalXE::applyStyle(pgStyle style, int defaultField, int defaultOperator)
{
    style_ = style;
    const bool words = style == pgWordSearch;
    Separator_B_Localiza->setVisible(words);
    B_Localiza->setVisible(words);
    Panel1->setVisible(words);
    // The menu items are switched off as well as the buttons hidden, or their shortcuts would
    // still start a search in the plain style.
    Pesquisar1->setEnabled(words);
    Localizar1->setEnabled(words);
    if (!words)
        return;

    // The column list: the result's columns with the preselected one; the last ROWID column
    // (which the grid hides) is not offered.
    QStringList names = query_->fieldNames();
    // Turns the caller's 1-based number into an index; a number out of range selects nothing, and
    // B_LocalizaClick() then asks for a column.
    int selected = defaultField >= 1 && defaultField <= names.size() ? defaultField - 1 : -1;
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
        if (!isRowid(names[i]))
            continue;
        names.removeAt(i);
        // Removing an entry shifts those after it down by one. With ROWID, CODIGO, NOME and
        // defaultField 3, selected starts at 2 and becomes 1, still NOME; if ROWID itself was
        // preselected, nothing stays selected.
        if (selected == i)
            selected = -1;
        else if (selected > i)
            --selected;
        break;
    }
    ComboBox1->setItems(names);
    ComboBox1->setCurrentIndex(selected);
    const int op = defaultOperator >= 1 && defaultOperator <= operatorItems().size() ? defaultOperator - 1 : -1;
    ComboBox2->setCurrentIndex(op);
}

// Reads the rows again with the SQL and parameters already set by the caller, then hides ROWID
// columns and sets the widths anew, so widths dragged by the user are lost at each search or sort.
// If open() raises, the query stays closed.
void TF_PesquisaGlobalXE::reopen()
{
    query_->close();
    query_->open();
    const QFontMetrics metrics(DBGrid1->font());
    for (int i = 0; i < DBGrid1->columnCount(); ++i) {
        widgets::DBGridColumn* column = DBGrid1->column(i);
        if (isRowid(column->fieldName()))
            column->setVisible(false);
        else if (data::Field* f = column->field())
            column->setWidth(columnWidthFor(*f, metrics));
    }
}

void TF_PesquisaGlobalXE::FormShow(QObject*)
{
    if (isWordSearchWindow()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The text of an earlier Open() is still in the box; selecting it lets typing replace it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------- closing

void TF_PesquisaGlobalXE::B_OKClick(QObject*)
{
    // Ends ShowModal() in Open(), which then reads the value from the current row.
    setModalResult(widgets::mrOk);
}

void TF_PesquisaGlobalXE::B_CancelaClick(QObject*)
{
    setModalResult(widgets::mrCancel);
}

void TF_PesquisaGlobalXE::DBGrid1DblClick(QObject*)
{
    setModalResult(widgets::mrOk);
}

// ---------------------------------------------------------------- word search

QString TF_PesquisaGlobalXE::asciiUpper(const QString& text)
{
    // Changes just a to z, by an offset of 32; accented letters stay as typed, so "ação" becomes
    // "AçãO".
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}

QString TF_PesquisaGlobalXE::asciiLower(const QString& text)
{
    QString out = text;
    // The mirror of asciiUpper(): "AÇÃO" becomes "aÇÃo".
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    return out;
}

// Splits a condition into SQL text and the value to bind, so what the user types stays out of the
// statement. "Contendo" with " abc " gives LIKE :VALOR_PESQUISA and %abc%; ">=" with "10" gives >=
// :VALOR_PESQUISA and 10. The value is trimmed first, and a % or _ typed by the user acts as a
// wildcard in the LIKE forms.
TF_PesquisaGlobalXE::Condition TF_PesquisaGlobalXE::Predicado(const QString& operador, const QString& valor)
{
    const QString text = valor.trimmed();
    const QString param = u':' + kSearchParam;
    if (operador == QStringLiteral("Iniciado"))
        return {QStringLiteral("LIKE ") + param, text + u'%'};
    if (operador == QStringLiteral("Finalizado"))
        return {QStringLiteral("LIKE ") + param, u'%' + text};
    if (operador == QStringLiteral("Contendo"))
        return {QStringLiteral("LIKE ") + param, u'%' + text + u'%'};
    // Only the comparison items of the list ever reach the SQL text.
    if (!operatorItems().contains(operador))
        throw data::DataSetError(QStringLiteral("Pesquisa: operador desconhecido \"%1\".").arg(operador));
    return {operador + u' ' + param, text};
}

void TF_PesquisaGlobalXE::B_LocalizaClick(QObject*)
{
    if (ComboBox1->currentIndex() < 0) {
        widgets::MessageDlg(QStringLiteral("Escolha a coluna da pesquisa."), widgets::MsgType::Error, widgets::mbOK);
        ComboBox1->setFocus(Qt::OtherFocusReason);
        data::Abort();
    }
    if (ComboBox2->currentIndex() < 0) {
        widgets::MessageDlg(QStringLiteral("Escolha o operador da pesquisa."), widgets::MsgType::Error, widgets::mbOK);
        ComboBox2->setFocus(Qt::OtherFocusReason);
        data::Abort();
    }
    // Set after the checks above, so that their messages do not appear under the hourglass.
    const WaitCursor wait;

    // Drop the earlier condition: everything from the WHERE marker up to the ORDER BY marker.
    QStringList lines = query_->sql().lines();
    // Without an ORDER BY marker the condition goes to the end of the text.
    int end = query_->sql().indexOfLineContaining(kOrderByMarker, true);
    if (end < 0)
        end = static_cast<int>(lines.size());
    int at = query_->sql().indexOfLineContaining(kWhereMarker, true);
    // With no WHERE marker before the end there is nothing to remove, and the new condition is
    // inserted at the end position.
    if (at < 0 || at > end)
        at = end;
    lines.erase(lines.begin() + at, lines.begin() + end);

    const QString column = quotedName(ComboBox1->currentText());
    QString expression = column;
    QString text = Word_Search->text();
    // Column and text are converted to the same case so that they can match; with RadioIdentico
    // both are left as they are.
    if (RadioMaiuscula->isChecked()) {
        expression = QStringLiteral("Upper(%1)").arg(column);
        text = asciiUpper(text);
    } else if (RadioMinuscula->isChecked()) {
        expression = QStringLiteral("Lower(%1)").arg(column);
        text = asciiLower(text);
    }
    // Called before the query is touched: if it raises, the rows and SQL on show are unchanged, as
    // lines is a copy.
    const Condition condition = Predicado(ComboBox2->currentText(), text);
    // The marker goes back in with the condition, for the next search to find.
    lines.insert(at, kWhereMarker);
    lines.insert(at + 1, QStringLiteral("WHERE ") + expression + u' ' + condition.sql);

    query_->close();
    query_->sql().setLines(lines);
    // The value is bound as text whatever the type of the column.
    query_->paramByName(kSearchParam).setAsString(condition.value);
    reopen();

    // A single hit confirms the window at once, and Open() returns its value. With no hits the
    // window stays up for another try.
    if (query_->recordCount() == 1)
        setModalResult(widgets::mrOk);
    else if (query_->recordCount() > 1)
        query_->first();
}

void TF_PesquisaGlobalXE::Localizar1Click(QObject* Sender)
{
    B_LocalizaClick(Sender);
    // With two or more rows the focus stays in the text, where Up and Down walk through them. The
    // visibility test covers a window already closed by a single hit.
    if (isVisible() && query_->recordCount() < 2)
        DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobalXE::Word_SearchChange(QObject*)
{
    B_Localiza->setEnabled(!Word_Search->text().isEmpty());
}

// ---------------------------------------------------------------- sorting

void TF_PesquisaGlobalXE::DBGrid1TitleClick(widgets::DBGridColumn& Column)
{
    const WaitCursor wait;
    QStringList lines = query_->sql().lines();
    const int at = query_->sql().indexOfLineContaining(kOrderByMarker, true);
    // ORDER BY is the last clause, so everything from its marker on is dropped. The condition of
    // an earlier search stands before the marker and stays in force.
    if (at >= 0)
        lines.erase(lines.begin() + at, lines.end());
    // The marker is written again because the next search and the next sort look for it. The order
    // is ascending, also on a second click on the same title.
    lines << kOrderByMarker << QStringLiteral("ORDER BY ") + quotedName(Column.fieldName());
    query_->close();
    query_->sql().setLines(lines);
    reopen();
}
