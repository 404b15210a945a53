/*
 * Gives the suite's windows a common top strip, Enter-as-Tab handling and helpers for the update
 * flags of dataset fields. The base constructor has buildToolbarStrip() create the widgets, copies
 * the pointers into its own members and routes key presses to the virtual FormKeyPress(), which
 * calls MoveOnEnter(). The widgets belong to the form through their Qt parents, so the pointers
 * are not to be deleted. The two flag routines are static and work on the dataset passed in, apart
 * from any window.
 */
#include "framework/TCF_Global_FormXE.h"

#include "data/Field.h"
#include "widgets/DBGrid.h"
#include "widgets/Edits.h"

#include <QApplication>
#include <QVBoxLayout>

QWidget* buildToolbarStrip(widgets::Form& form, ToolbarStrip& strip)
{
    auto* layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    strip.Panel_ToolBar = new QFrame(&form);
    strip.Panel_ToolBar->setObjectName(QStringLiteral("Panel_ToolBar"));
    strip.Panel_ToolBar->setFixedHeight(37);
    // Without this the panel would not paint the white set as its Window colour below.
    strip.Panel_ToolBar->setAutoFillBackground(true);
    QPalette white = strip.Panel_ToolBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip.Panel_ToolBar->setPalette(white);
    auto* panelLayout = new QVBoxLayout(strip.Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    strip.Panel_TopToolBar = new QWidget(strip.Panel_ToolBar);
    strip.Panel_TopToolBar->setObjectName(QStringLiteral("Panel_TopToolBar"));
    auto* topLayout = new QHBoxLayout(strip.Panel_TopToolBar);
    topLayout->setContentsMargins(2, 4, 2, 4);
    strip.ToolBar1 = new widgets::ToolBar(strip.Panel_TopToolBar, QStringLiteral("ToolBar1"));
    topLayout->addWidget(strip.ToolBar1);
    panelLayout->addWidget(strip.Panel_TopToolBar, 1);

    strip.Bevel_Panel = new QFrame(strip.Panel_ToolBar);
    strip.Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    strip.Bevel_Panel->setFrameShape(QFrame::HLine);
    strip.Bevel_Panel->setFrameShadow(QFrame::Sunken);
    panelLayout->addWidget(strip.Bevel_Panel);

    layout->addWidget(strip.Panel_ToolBar);
    auto* client = new QWidget(&form);
    client->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(client, 1);
    return client;
}

void MoveOnEnter(widgets::Form& form, QChar& Key, bool leaveMultiLineBoxes)
{
    if (Key != u'\r')
        return;
    QWidget* focus = QApplication::focusWidget();
    if (leaveMultiLineBoxes && widgets::isMultiLineTextBox(focus))
        return;
    widgets::DBGrid* grid = nullptr;
    // The focus may be in a cell editor inside the grid, so the search climbs the parents until it
    // meets a grid or the form itself; a null focus ends it at once.
    for (QWidget* w = focus; w && w != &form && !grid; w = w->parentWidget())
        grid = qobject_cast<widgets::DBGrid*>(w);
    if (grid) {
        const bool inCellEditor = focus != grid;
        grid->selectNextColumn();
        if (inCellEditor)
            Key = QChar();  // the cell editor is gone: nobody is left to receive the key
        return;
    }
    Key = QChar();
    form.selectNextControl();
}

TCF_Global_FormXE::TCF_Global_FormXE(QWidget* parent) : widgets::Form(parent)
{
    setCaption(QStringLiteral("<Inserir um Título>"));
    ToolbarStrip strip;
    clientArea_ = buildToolbarStrip(*this, strip);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Template_Separator1 = ToolBar1->addSeparator(QStringLiteral("Template_Separator1"));
    Panel_Separator_1 = ToolBar1->addSpacer(QStringLiteral("Panel_Separator_1"), 4);
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TCF_Global_FormXE::FormKeyPress(QObject*, QChar& Key)
{
    MoveOnEnter(*this, Key, false);
}

void TCF_Global_FormXE::SetFlagKey(data::DataSet* DataSet, const QStringList& Keys)
{
    for (int i = 0; i < DataSet->fieldCount(); ++i) {
        data::Field& field = DataSet->field(i);
        // With Keys {"ID"}, ID gets all three flags whatever it had, while a NAME field with
        // pfInUpdate and pfInWhere is left with pfInUpdate. A key name that matches no field is
        // passed over without an error.
        if (Keys.contains(field.fieldName(), Qt::CaseSensitive))
            field.setProviderFlags(data::pfInUpdate | data::pfInWhere | data::pfInKey);
        else
            field.setProviderFlags(field.providerFlags() & ~data::UpdateFlags(data::pfInWhere));
    }
}

void TCF_Global_FormXE::SetFlagField(data::DataSet* DataSet, const QStringList& Field, data::UpdateFlags Flags)
{
    for (const QString& name : Field) {
        // Names are handled in order, so an unknown one stops the loop with the fields before it
        // already changed.
        data::Field& field = DataSet->fieldByName(name);
        field.setProviderFlags(Flags);
        field.setRequired(false);
    }
}
