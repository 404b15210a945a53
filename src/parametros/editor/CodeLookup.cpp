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

#include <QWidget>

namespace parametros::editor {

namespace {
constexpr int kF3 = 114;
}

CodeLookup::SearchFn& CodeLookup::search()
{
    static SearchFn fn = [](const QString& sql, int resultColumn, int defaultColumn, int defaultOperator) {
        return module::F_PesquisaGlobalXE().Open(sql, resultColumn, defaultColumn, defaultOperator, pgStyle::pgWordSearch, QString());
    };
    return fn;
}

CodeLookup::CodeLookup(CodeLookupDecl decl, data::DataSource* row, widgets::DBEdit* edit, widgets::SpeedButton* button)
    : decl_(std::move(decl)), row_(row), edit_(edit), button_(button)
{
    company = [this] { return rowField(QStringLiteral("CODIGO_EMPRESA")).value(); };
}

CodeLookup::~CodeLookup()
{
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
    if (edit_ && edit_->isVisible())
        edit_->setFocus();
    QString sql = decl_.searchSql;
    if (decl_.appendCompany)
        sql += company().toText() + decl_.afterCompany;
    const data::Value chosen = search()(sql, decl_.resultColumn, decl_.defaultColumn, decl_.defaultOperator);
    if (chosen.isNull())
        return;  // cancelled: nothing changes
    data::DataSet& row = *row_->dataSet();
    if (!row.editing())
        row.edit();
    rowField(decl_.codeColumn).setValue(chosen);
    if (edit_)
        edit_->reload();
    EditExit();
}

void CodeLookup::EditKeyDown(int& key)
{
    if (key == kF3)
        ButtonClick();
}

QString CodeLookup::lookUpCondition() const
{
    if (!decl_.keyWithinCompany)
        return decl_.extraCondition;
    // The company comes from the row's numeric column, never from typed text.
    const data::Value empresa = company();
    const QString own = empresa.isNull() ? QStringLiteral("CODIGO_EMPRESA IS NULL")
                                         : QStringLiteral("CODIGO_EMPRESA = %1").arg(empresa.toInt());
    return decl_.extraCondition.isEmpty() ? own : QStringLiteral("(%1) AND %2").arg(decl_.extraCondition, own);
}

data::Value CodeLookup::lookUp(const QString& tableColumn, const data::Value& code) const
{
    return module::BuscaCampo(decl_.table, tableColumn, decl_.keyColumn, lookUpCondition(), code);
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
    if (edit_)
        return edit_->text().trimmed().isEmpty();
    return rowField(decl_.codeColumn).isNull();
}

void CodeLookup::EditExit()
{
    if (!row_ || !row_->dataSet() || !row_->dataSet()->editing())
        return;
    const data::Value code = rowField(decl_.codeColumn).value();
    const auto describe = [&] {
        for (const LookupTarget& t : decl_.describe)
            rowField(t.rowColumn).setValue(lookUp(t.tableColumn, code));
    };

    switch (decl_.variant) {
    case LookupVariant::D0:
    case LookupVariant::D2:
        if (!code.isNull())
            describe();
        return;
    case LookupVariant::D1:
        if (code.isNull())
            clearColumns(describedColumns());
        else
            describe();
        return;
    case LookupVariant::V: {
        if (codeIsEmpty() || code.isNull() || (decl_.zeroIsEmpty && code.toDouble() == 0)) {
            clearColumns(describedColumns());
            return;
        }
        const LookupTarget& first = decl_.describe.front();
        const data::Value found = lookUp(first.tableColumn, code);
        if (found.isNull()) {
            show(decl_.message, decl_.messageKind);
            clearColumns(decl_.clearOnFailure);
            data::Abort();
        }
        describe();
        return;
    }
    case LookupVariant::A: {
        if (code.isNull())
            return;
        const LookupTarget& first = decl_.describe.front();
        const data::Value description = lookUp(first.tableColumn, code);
        if (description.isNull() && !decl_.notFoundMessage.isEmpty()) {
            clearColumns(decl_.clearOnFailure);
            show(decl_.notFoundMessage, MessageKind::Error);
            return;
        }
        rowField(first.rowColumn).setValue(description);
        if (description.toText().isEmpty())
            return;
        const data::Value entity = lookUp(QStringLiteral("id_entidade"), code);
        if (module::EntidadeAtiva(entity.isNull() || entity.toText().isEmpty() ? 0 : entity.toDouble()) == 0) {
            show(decl_.message, MessageKind::Error);
            data::Abort();
        }
        return;
    }
    case LookupVariant::Q: {
        if (code.isNull())
            return;
        describe();
        data::Query q(&module::DBXConnection());
        q.sql().setText(decl_.ownQuery);
        if (q.paramCount() > 0)
            q.param(0).setValue(code);
        q.open();
        if (q.isEmpty()) {
            show(decl_.message, decl_.messageKind);
            data::Abort();
        }
        return;
    }
    }
}

std::vector<std::unique_ptr<CodeLookup>> bindCodeLookups(QWidget* window, const std::vector<CodeLookupDecl>& decls,
                                                         data::DataSource* row)
{
    std::vector<std::unique_ptr<CodeLookup>> lookups;
    lookups.reserve(decls.size());
    for (const CodeLookupDecl& d : decls) {
        auto* edit = window->findChild<widgets::DBEdit*>(d.edit);
        auto* button = window->findChild<widgets::SpeedButton*>(d.button);
        Q_ASSERT_X(edit && button, "bindCodeLookups", qPrintable(d.edit));
        auto lookup = std::make_unique<CodeLookup>(d, row, edit, button);
        lookup->bindHandlers();
        lookups.push_back(std::move(lookup));
    }
    return lookups;
}

} // namespace parametros::editor
