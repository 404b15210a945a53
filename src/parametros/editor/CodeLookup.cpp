/*
 * Runs the code fields of the editor: a code typed in an edit or picked in a search is looked up
 * in a table, and its description goes to the row or to a label. bindCodeLookups makes one object
 * per declaration and hooks it to its edit and button. The button and F3 lead to ButtonClick,
 * which writes the chosen code and then calls EditExit, the check that leaving the edit also runs.
 * EditExit chooses between a page's own check and exitCheck, which branches on the declared
 * variant. The table look-ups meet in lookUp, which adds the declared condition and company.
 */
#include "parametros/editor/CodeLookup.h"

#include "data/DataSource.h"
#include "data/Errors.h"
#include "data/Query.h"
#include "framework/TF_PesquisaGlobalXE.h"
#include "module/Helpers.h"
#include "module/SearchDialogWindow.h"
#include "widgets/Commands.h"
#include "widgets/Edits.h"
#include "widgets/Messages.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

namespace parametros::editor {

namespace {
constexpr int kF3 = 114;
// The property of a code edit that names its CodeLookup while the lookup lives.
const char* const kLookupProperty = "zebloCodeLookup";
}

// The function object is shared and returned by reference, so assigning to it changes the search
// of every CodeLookup at once.
CodeLookup::SearchFn& CodeLookup::search()
{
    static SearchFn fn = [](const QString& sql, int resultColumn, int defaultColumn, int defaultOperator) {
        return module::F_PesquisaGlobalXE().Open(sql, resultColumn, defaultColumn, defaultOperator, pgStyle::pgWordSearch, QString());
    };
    return fn;
}

CodeLookup::BoundSearchFn& CodeLookup::boundSearch()
{
    static BoundSearchFn fn = [](const QString& sql, const Parametros& params, int resultColumn, int defaultColumn,
                                 int defaultOperator) {
        return module::F_PesquisaGlobalXE().Open(sql, params, resultColumn, defaultColumn, defaultOperator,
                                                 pgStyle::pgWordSearch, QString());
    };
    return fn;
}

CodeLookup::CodeLookup(CodeLookupDecl decl, data::DataSource* row, widgets::DBEdit* edit, widgets::SpeedButton* button)
    : decl_(std::move(decl)), row_(row), edit_(edit), button_(button)
{
    company = [this] { return rowField(QStringLiteral("CODIGO_EMPRESA")).value(); };
    if (edit_)
        edit_->setProperty(kLookupProperty, QVariant::fromValue(static_cast<void*>(this)));
}

CodeLookup* CodeLookup::of(const QWidget* edit)
{
    const QVariant v = edit ? edit->property(kLookupProperty) : QVariant();
    return v.isValid() ? static_cast<CodeLookup*>(v.value<void*>()) : nullptr;
}

data::Value CodeLookup::descricao(const data::Value& codigo, const data::Value& empresa) const
{
    if (codigo.isNull() || codigo.toText().trimmed().isEmpty())
        return {};
    // The company of the looked-up codes, for this one look-up.
    auto* self = const_cast<CodeLookup*>(this);
    std::function<data::Value()> propria = self->company;
    // lookUpCondition and companyText read the company through this member, so it is swapped for
    // the call: with empresa 5, a keyWithinCompany look-up asks for CODIGO_EMPRESA = 5 whatever
    // the row holds.
    if (!empresa.isNull())
        self->company = [empresa] { return empresa; };
    // Puts the field's own company function back on every way out, a throwing look-up included. It
    // must be declared after propria, which it still reads while being destroyed.
    struct Restaura {
        CodeLookup* lookup;
        std::function<data::Value()>& propria;
        ~Restaura() { lookup->company = std::move(propria); }
    } restaura{self, propria};
    if (decl_.variant == LookupVariant::L)
        return describeCode(codigo);
    if (decl_.describe.empty() || decl_.table.isEmpty())
        return {};
    return lookUp(decl_.describe.front().tableColumn, codigo);
}

CodeLookup::~CodeLookup()
{
    // A later lookup may have put its own name on the same edit; that entry has to stay.
    if (edit_ && of(edit_) == this)
        edit_->setProperty(kLookupProperty, QVariant());
    // The handlers capture this, so those set by bindHandlers must go before the object does. A
    // lookup that never bound leaves the controls' handlers alone.
    if (!bound_)
        return;
    if (button_)
        button_->OnClick = nullptr;
    if (edit_) {
        edit_->OnKeyDown = nullptr;
        edit_->OnExit = nullptr;
    }
}

void CodeLookup::bindHandlers()
{
    bound_ = true;
    if (button_)
        button_->OnClick = [this](QObject*) { ButtonClick(); };
    if (edit_) {
        edit_->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { EditKeyDown(key); };
        edit_->OnExit = [this](QObject*) { EditExit(); };
    }
}

// Throws when the data source or its data set is gone, so the reference returned never comes from
// a missing row.
data::Field& CodeLookup::rowField(const QString& column) const
{
    if (!row_ || !row_->dataSet())
        throw data::DataSetError(QStringLiteral("Campo de código %1 sem registro").arg(decl_.codeColumn));
    return row_->dataSet()->fieldByName(column);
}

void CodeLookup::ButtonClick()
{
    if (decl_.buttonChecksEnabled && button_ && !button_->isEnabled())
        return;
    if (edit_ && edit_->isVisible() && !decl_.buttonKeepsFocus)
        edit_->setFocus();
    // A text built by searchText is taken as it stands; only the declared text has its %1 filled
    // in. The company suffix below is added to either one.
    QString sql = searchText ? searchText()
                             : (decl_.companyInTexts ? decl_.searchSql.arg(companyText()) : decl_.searchSql);
    if (decl_.appendCompany)
        sql += company().toText() + decl_.afterCompany;
    const data::Value chosen =
        decl_.searchParams
            ? boundSearch()(sql, decl_.searchParams(), decl_.resultColumn, decl_.defaultColumn, decl_.defaultOperator)
            : search()(sql, decl_.resultColumn, decl_.defaultColumn, decl_.defaultOperator);
    if (chosen.isNull())
        return;  // cancelled: nothing changes
    data::DataSet& row = *row_->dataSet();
    // EditExit returns at once unless the data set is editing, so without this the new code would
    // be left undescribed and unchecked.
    if (!row.editing())
        row.edit();
    rowField(decl_.codeColumn).setValue(chosen);
    // Variants V and L test the edit's text as well as the row, so an edit still showing its old
    // blank text would make the chosen code count as empty.
    if (edit_)
        edit_->reload();
    EditExit();
}

void CodeLookup::EditKeyDown(int& key)
{
    if (key != kF3 || !decl_.searchKey)
        return;
    // Going through the button runs whatever handler it holds at that moment, which may be a
    // page's replacement for ButtonClick.
    if (button_ && button_->OnClick)
        button_->Click();
    else
        ButtonClick();
}

QString CodeLookup::companyText() const
{
    // The company comes from the row's numeric column, never from typed text.
    const data::Value empresa = company();
    // Company 3 gives "3" and an empty one gives "NULL". In a text such as "CODIGO_EMPRESA = %1"
    // the latter compares with NULL, which matches no row in SQL.
    return empresa.isNull() || empresa.toText().isEmpty() ? QStringLiteral("NULL") : QString::number(empresa.toInt());
}

QString CodeLookup::lookUpCondition() const
{
    // This case wins over keyWithinCompany: the condition then names the company itself, and no
    // second test is added.
    if (decl_.companyInTexts)
        return decl_.extraCondition.arg(companyText());
    if (!decl_.keyWithinCompany)
        return decl_.extraCondition;
    // The company comes from the row's numeric column, never from typed text.
    const data::Value empresa = company();
    const QString own = empresa.isNull() ? QStringLiteral("CODIGO_EMPRESA IS NULL")
                                         : QStringLiteral("CODIGO_EMPRESA = %1").arg(empresa.toInt());
    // "A = 1 OR B = 2" with company 3 becomes "(A = 1 OR B = 2) AND CODIGO_EMPRESA = 3"; without
    // the brackets the company would limit only the second half.
    return decl_.extraCondition.isEmpty() ? own : QStringLiteral("(%1) AND %2").arg(decl_.extraCondition, own);
}

data::Value CodeLookup::lookUp(const QString& tableColumn, const data::Value& code) const
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#.]*$"));
    // Plain and dotted names pass; a space, bracket, quote or operator sends the text to the query
    // below.
    if (identifier.match(tableColumn).hasMatch())
        return module::BuscaCampo(decl_.table, tableColumn, decl_.keyColumn, lookUpCondition(), code);
    // A described expression ("(CODIGO_ESPECIE||' - '||DESCRICAO)", "UPPER(NOME)"): the
    // declared text of the page, in the statement BuscaCampo would send.
    data::Query q(&module::DBXConnection());
    q.sql().setLines({QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(tableColumn, decl_.table, decl_.keyColumn)});
    if (const QString condition = lookUpCondition(); !condition.isEmpty())
        q.sql().add(QStringLiteral("AND (") + condition + QStringLiteral(")"));
    q.paramByName(QStringLiteral("1")).setValue(code);
    q.open();
    // A missing row and a null column both come back as null, so callers treat them alike.
    return q.isEmpty() ? data::Value() : q.field(0).value();
}

QStringList CodeLookup::describedColumns() const
{
    QStringList columns;
    for (const LookupTarget& t : decl_.describe)
        columns << t.rowColumn;
    return columns;
}

void CodeLookup::clearColumns(const QStringList& columns) const
{
    for (const QString& c : columns)
        rowField(c).clear();
    // When the code itself is cleared, the edit is reloaded too, so that it does not go on showing
    // the refused code.
    if (edit_ && columns.contains(decl_.codeColumn, Qt::CaseInsensitive))
        edit_->reload();
}

void CodeLookup::show(const QString& text, MessageKind kind) const
{
    widgets::MsgType type = widgets::MsgType::Custom;
    switch (kind) {
    case MessageKind::Error: type = widgets::MsgType::Error; break;
    case MessageKind::Warning: type = widgets::MsgType::Warning; break;
    case MessageKind::Information: type = widgets::MsgType::Information; break;
    case MessageKind::Plain: type = widgets::MsgType::Custom; break;
    }
    widgets::MessageDlg(text, type, widgets::mbOK);
}

bool CodeLookup::codeIsEmpty() const
{
    // The typed text decides when there is an edit, and blanks alone count as empty; the row is
    // asked only when there is none.
    if (edit_)
        return edit_->text().trimmed().isEmpty();
    return rowField(decl_.codeColumn).isNull();
}

void CodeLookup::EditExit()
{
    // Merely passing through the field while the row is not being edited must neither change the
    // row nor show a message.
    if (!row_ || !row_->dataSet() || !row_->dataSet()->editing())
        return;
    if (decl_.ownExit)
        decl_.ownExit();
    else if (ownCheck)
        ownCheck();
    else
        exitCheck();
    // Reached only when the check returns normally: a refusal through Abort skips it, while
    // variant A's notFoundMessage path, which returns, still gets here.
    if (afterExit)
        afterExit();
}

void CodeLookup::exitCheck()
{
    const data::Value code = rowField(decl_.codeColumn).value();
    // Makes one look-up per target. An unknown code yields null, which is written too and so
    // empties the old description.
    const auto describe = [&] {
        for (const LookupTarget& t : decl_.describe)
            rowField(t.rowColumn).setValue(lookUp(t.tableColumn, code));
    };

    switch (decl_.variant) {
    case LookupVariant::D0:
    case LookupVariant::D2:
        // An empty code leaves the previous description in the row; D1 is the variant that clears
        // it.
        if (!code.isNull())
            describe();
        return;
    case LookupVariant::D1:
        if (!code.isNull())
            describe();
        else if (!decl_.nullDescription.isEmpty())
            rowField(decl_.describe.front().rowColumn).setValue(data::Value(decl_.nullDescription));
        else
            clearColumns(describedColumns());
        return;
    case LookupVariant::DAlways:
        for (const LookupTarget& t : decl_.describe)
            rowField(t.rowColumn).setValue(lookUp(t.tableColumn, code.isNull() ? data::Value(0) : code));
        return;
    case LookupVariant::V: {
        // The edit's text and the row's value are both tested, and either one being empty ends the
        // check without a message. With zeroIsEmpty, a code of 0 ends it as well.
        if (codeIsEmpty() || code.isNull() || (decl_.zeroIsEmpty && code.toDouble() == 0)) {
            if (!decl_.emptyKeepsDescription)
                clearColumns(describedColumns());
            return;
        }
        const LookupTarget& first = decl_.describe.front();
        const data::Value found = lookUp(first.tableColumn, code);
        // Only the first target decides whether the code exists. The clearing has to come before
        // Abort, since nothing after it runs.
        if (found.isNull()) {
            show(decl_.message, decl_.messageKind);
            clearColumns(decl_.clearOnFailure);
            data::Abort();
        }
        describe();
        // Runs after the descriptions are written, so a refusal here leaves them in the row unless
        // the check clears them itself.
        if (decl_.furtherCheck)
            decl_.furtherCheck(code);
        return;
    }
    case LookupVariant::A: {
        const LookupTarget& first = decl_.describe.front();
        // The description follows the code: an emptied code leaves no name behind.
        if (code.isNull()) {
            rowField(first.rowColumn).clear();
            return;
        }
        const data::Value description = lookUp(first.tableColumn, code);
        // With no notFoundMessage an unknown code is let through: the null description is written
        // below and the check ends without a message.
        if (description.isNull() && !decl_.notFoundMessage.isEmpty()) {
            clearColumns(decl_.clearOnFailure);
            show(decl_.notFoundMessage, MessageKind::Error);
            return;
        }
        // Written before the entity is tested, so an inactive entity is refused with its name
        // already in the row.
        rowField(first.rowColumn).setValue(description);
        if (description.toText().isEmpty())
            return;
        const data::Value entity = lookUp(QStringLiteral("id_entidade"), code);
        // A row without an entity id is tested as entity 0. A result of 0 from EntidadeAtiva means
        // refusal.
        if (module::EntidadeAtiva(entity.isNull() || entity.toText().isEmpty() ? 0 : entity.toDouble()) == 0) {
            show(decl_.message, MessageKind::Error);
            data::Abort();
        }
        return;
    }
    case LookupVariant::Q: {
        if (code.isNull()) {
            if (decl_.ownQueryDescribes)
                clearColumns(describedColumns());
            return;
        }
        if (!decl_.ownQueryDescribes)
            describe();
        data::Query q(&module::DBXConnection());
        q.sql().setText(decl_.ownQuery);
        bool codeBound = false;
        // Parameters are matched by name without regard to case. With EMPRESA fixed at 3, a query
        // using :codigo and :empresa gets the code in the first and 3 in the second; the code is
        // given to one parameter only.
        for (int i = 0; i < q.paramCount(); ++i) {
            const auto fixed = std::find_if(decl_.ownQueryParams.begin(), decl_.ownQueryParams.end(), [&](const auto& p) {
                return p.first.compare(q.param(i).name(), Qt::CaseInsensitive) == 0;
            });
            if (fixed != decl_.ownQueryParams.end()) {
                q.param(i).setValue(fixed->second);
            } else if (!codeBound) {
                q.param(i).setValue(code);
                codeBound = true;
            }
        }
        q.open();
        if (q.isEmpty()) {
            show(decl_.message, decl_.messageKind);
            data::Abort();
        }
        // Filled only once a row is known to exist, so a refused code leaves the former
        // descriptions. The table look-up above, by contrast, has already written its own by then.
        if (decl_.ownQueryDescribes)
            for (const LookupTarget& t : decl_.describe)
                rowField(t.rowColumn).setValue(q.fieldByName(t.tableColumn).value());
        return;
    }
    case LookupVariant::L: {
        const auto setLabel = [this](const QString& text) {
            if (label_)
                label_->setText(text);
        };
        QStringList columns;
        // A target without a row column feeds the label only; rowField must not be asked for an
        // empty name.
        for (const QString& c : describedColumns())
            if (!c.isEmpty())
                columns << c;
        if (codeIsEmpty() || code.isNull() || code.toText().trimmed().isEmpty()) {
            setLabel(QString());
            clearColumns(columns + decl_.clearOnFailure);
            return;
        }
        const data::Value found = describeCode(code);
        if (found.isNull() || found.toText().isEmpty()) {
            show(decl_.message, decl_.messageKind);
            setLabel(QString());
            clearColumns(columns + decl_.clearOnFailure);
            data::Abort();
        }
        setLabel(found.toText());
        // Each column receives the first target's description, unlike the other table variants,
        // which look up every target separately.
        for (const QString& c : columns)
            rowField(c).setValue(found);
        return;
    }
    }
}

data::Value CodeLookup::describeCode(const data::Value& code) const
{
    // "007" is looked up as the number 7 and "A7" as the text it is, so a text column can hold
    // codes of a numeric key.
    bool numero = false;
    const double valor = code.toText().trimmed().toDouble(&numero);
    return lookUp(decl_.describe.front().tableColumn, numero ? data::Value(valor) : code);
}

void CodeLookup::describeLabel()
{
    // May be called before the data set is open, in which case the label keeps its text.
    if (!label_ || !row_ || !row_->dataSet() || !row_->dataSet()->active())
        return;
    const data::Value code = rowField(decl_.codeColumn).value();
    label_->setText(code.isNull() || code.toText().trimmed().isEmpty() ? QString() : describeCode(code).toText());
}

std::vector<std::unique_ptr<CodeLookup>> bindCodeLookups(QWidget* window, const std::vector<CodeLookupDecl>& decls,
                                                         data::DataSource* row)
{
    std::vector<std::unique_ptr<CodeLookup>> lookups;
    lookups.reserve(decls.size());
    for (const CodeLookupDecl& d : decls) {
        auto* edit = window->findChild<widgets::DBEdit*>(d.edit);
        auto* button = window->findChild<widgets::SpeedButton*>(d.button);
        // Checked in debug builds only. Elsewhere a missing control stays null, and the
        // constructor and bindHandlers pass over it.
        Q_ASSERT_X(edit && button, "bindCodeLookups", qPrintable(d.edit));
        auto lookup = std::make_unique<CodeLookup>(d, row, edit, button);
        if (!d.descriptionLabel.isEmpty()) {
            lookup->setLabel(window->findChild<QLabel*>(d.descriptionLabel));
            Q_ASSERT_X(lookup->label(), "bindCodeLookups", qPrintable(d.descriptionLabel));
        }
        lookup->bindHandlers();
        // The handlers hold the object's address, so each lookup lives on the heap, where moving
        // the vector does not move it. The caller must keep the vector as long as the fields are
        // to work, because destroying it unbinds them.
        lookups.push_back(std::move(lookup));
    }
    return lookups;
}

} // namespace parametros::editor
