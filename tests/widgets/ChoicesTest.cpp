// Check boxes, radio groups and the two kinds of drop-down lists.
#include "GuiTestSupport.h"

#include "widgets/Choices.h"

#include <QGridLayout>
#include <QRadioButton>

using namespace widgets;

// Drives the data-bound choice controls against the row that sampleTable() supplies and checks
// both directions: what a control shows for a stored value, and what a click or a choice writes
// back. The fixture holds the table and a DataSource over it. A test builds its control as a
// local, gives it the source and then the field name, and changes either side. The source takes a
// raw pointer to the table, so the table is declared first and destroyed last. The lookup test
// adds a second dataset that fills the list.
class ChoicesTest : public GuiTest {
protected:
    ChoicesTest() : table(sampleTable()), source(table.get()) {}
    data::Field& field(const char* name) { return table->fieldByName(QString::fromUtf8(name)); }

    std::unique_ptr<data::DataSet> table;
    data::DataSource source;
};

// A null checked leaves the box on its default values, and a null stored clears the field.
// afterClick is the field's text after a single click.
struct CheckCase {
    const char* checked;
    const char* unchecked;
    const char* field;
    const char* stored;    // value in the field before
    bool shownChecked;
    const char* afterClick;
};

class CheckBoxCases : public ChoicesTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxCases, ShowsAndStoresItsValues)
{
    const CheckCase& c = GetParam();
    DBCheckBox box(nullptr, QStringLiteral("chk"), QStringLiteral("Ativo"));
    // Just checked is tested, so a case gives both values or neither.
    if (c.checked)
        box.setValues(QString::fromUtf8(c.checked), QString::fromUtf8(c.unchecked));
    box.setDataSource(&source);
    box.setDataField(QString::fromUtf8(c.field));
    table->edit();
    if (c.stored)
        field(c.field).setAsString(QString::fromUtf8(c.stored));
    else
        field(c.field).clear();
    // The field changed after the binding, so this also shows that the box follows its field. A
    // stored "s" checks a box whose value is "S", as case is ignored; "X" matches neither value
    // and shows as unchecked.
    EXPECT_EQ(box.isChecked(), c.shownChecked);
    int clicks = 0;
    box.OnClick = [&](QObject*) { ++clicks; };
    box.click();
    // The click writes the value of the new state, so the unmatched "X" becomes "S" and the null
    // FLAG becomes "1".
    EXPECT_EQ(field(c.field).asString(), QString::fromUtf8(c.afterClick));
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, CheckBoxCases,
                         ::testing::Values(CheckCase{nullptr, nullptr, "FLAG", "1", true, "0"},
                                           CheckCase{nullptr, nullptr, "FLAG", "0", false, "1"},
                                           CheckCase{nullptr, nullptr, "FLAG", nullptr, false, "1"},  // null: unchecked
                                           CheckCase{"S", "N", "TIPO", "s", true, "N"},
                                           CheckCase{"S", "N", "TIPO", "X", false, "S"}));

TEST_F(ChoicesTest, ReadOnlyCheckBoxDoesNotChange)
{
    DBCheckBox box(nullptr, QStringLiteral("chk"));
    box.setDataSource(&source);
    box.setDataField(QStringLiteral("FLAG"));
    box.setReadOnly(true);
    table->edit();
    // The table is already editing, so what stops the click is the box's own read-only flag and
    // not the dataset's state.
    box.click();
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(field("FLAG").asInteger(), 1);
}

TEST_F(ChoicesTest, CheckBoxStartsAnEditFromBrowse)
{
    DBCheckBox box(nullptr, QStringLiteral("chk"));
    box.setDataSource(&source);
    box.setDataField(QStringLiteral("FLAG"));
    // No edit() came before, so the click itself has to move the dataset out of browse before it
    // can write.
    box.click();
    EXPECT_EQ(table->state(), data::DataSetState::Edit);
    EXPECT_EQ(field("FLAG").asInteger(), 0);
}

TEST_F(ChoicesTest, RadioGroupLaysItemsOutInColumnsAndStoresValues)
{
    DBRadioGroup group(nullptr, QStringLiteral("rgTipo"), QStringLiteral("Tipo"));
    group.setColumns(2);
    group.setItems({QStringLiteral("Atacado"), QStringLiteral("Balcão"), QStringLiteral("Varejo")},
                   {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("V")});
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("TIPO"));

    auto* layout = qobject_cast<QGridLayout*>(group.layout());
    int row = -1, column = -1, span = 0;
    // Three items in two columns put two in the first, so index 2 lands at row 0 of column 1. Both
    // spans go into one variable because neither is checked.
    layout->getItemPosition(layout->indexOf(group.button(2)), &row, &column, &span, &span);
    EXPECT_EQ(column, 1);  // filled column by column: the third item opens the second column
    EXPECT_EQ(row, 0);
    EXPECT_EQ(group.itemIndex(), 1);  // "B"
    EXPECT_EQ(group.button(1)->objectName(), QStringLiteral("rgTipo_1"));

    int changes = 0;
    group.OnChange = [&](QObject*) { ++changes; };
    group.button(2)->click();
    EXPECT_EQ(field("TIPO").asString(), QStringLiteral("V"));
    EXPECT_EQ(changes, 1);

    // The button clicked above must go off too. Qt normally keeps one button of an exclusive group
    // checked, so an empty group is worth checking button by button.
    field("TIPO").setAsString(QStringLiteral("Z"));  // no item has it
    EXPECT_EQ(group.itemIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(group.button(i)->isChecked());
}

TEST_F(ChoicesTest, RadioGroupWithoutValuesStoresCaptions)
{
    DBRadioGroup group(nullptr, QStringLiteral("rg"));
    group.setItems({QStringLiteral("X"), QStringLiteral("Y")});
    group.setDataSource(&source);
    group.setDataField(QStringLiteral("TIPO"));
    // With no list of values the caption is what gets stored, and setting the index from code
    // writes to the field as a click does.
    group.setItemIndex(1);
    EXPECT_EQ(field("TIPO").asString(), QStringLiteral("Y"));
}

TEST_F(ChoicesTest, ComboBoxShowsTheItemOfTheStoredValue)
{
    DBComboBox combo(nullptr, QStringLiteral("cbTipo"));
    combo.setItems({QStringLiteral("Atacado"), QStringLiteral("Balcão")}, {QStringLiteral("A"), QStringLiteral("B")});
    combo.setDataSource(&source);
    combo.setDataField(QStringLiteral("TIPO"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Balcão"));
    // Writes the value at the same position, "A", and not the caption "Atacado".
    combo.choose(0);
    EXPECT_EQ(field("TIPO").asString(), QStringLiteral("A"));
}

TEST_F(ChoicesTest, LookupComboShowsTheListFieldAndWritesTheKey)
{
    data::DataSet list;
    list.addField(QStringLiteral("ID"), data::FieldType::Int32);
    list.addField(QStringLiteral("DESCRICAO"), data::FieldType::Text);
    list.open();
    // Keys 10, 20 and 30 cannot be mistaken for the list positions 0 to 2, and none equals the
    // CODIGO of 1 in the bound row.
    for (int i = 1; i <= 3; ++i) {
        list.append();
        list.fieldByName(QStringLiteral("ID")).setAsInteger(i * 10);
        list.fieldByName(QStringLiteral("DESCRICAO")).setAsString(QStringLiteral("Item %1").arg(i));
        list.post();
    }
    // Declared after the list and before the combo, so destruction runs combo, source, list and no
    // pointer outlives what it points to.
    data::DataSource listSource(&list);

    DBLookupComboBox combo(nullptr, QStringLiteral("lkp"));
    combo.setListSource(&listSource);
    combo.setKeyField(QStringLiteral("ID"));
    combo.setListField(QStringLiteral("DESCRICAO"));
    combo.setDataSource(&source);
    combo.setDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.currentIndex(), -1);  // 1 is no key of the list

    table->edit();
    field("CODIGO").setAsInteger(20);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Item 2"));

    // chooseKey takes a key and not a position. It returns true once the key is found and written,
    // and false for a key the list lacks, such as 99.
    EXPECT_TRUE(combo.chooseKey(data::Value(30)));
    EXPECT_EQ(field("CODIGO").asInteger(), 30);
    EXPECT_EQ(combo.currentText(), QStringLiteral("Item 3"));
    EXPECT_FALSE(combo.chooseKey(data::Value(99)));

    // The list follows its dataset.
    list.close();
    // The close reaches the combo through listSource, without a call on the combo itself.
    EXPECT_EQ(combo.count(), 0);
}
