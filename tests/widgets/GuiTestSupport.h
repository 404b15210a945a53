#pragma once

#include "data/DataSet.h"
#include "data/DataSource.h"
#include "data/Errors.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// Every GUI test answers message boxes from a script: a box the test did not plan fails it.
class GuiTest : public ::testing::Test {
protected:
    GuiTest() { widgets::testing::reportFailuresToGTest(); }

    // Shows a window offscreen and makes it the active one, so that focus and shortcuts work.
    static void showActive(QWidget& window)
    {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    widgets::testing::ScriptedMessages messages;
};

// A memory table with one row: CODIGO (integer), NOME (text), VALOR (float), DATA (date),
// FLAG (integer), TIPO (text).
inline std::unique_ptr<data::DataSet> sampleTable()
{
    auto ds = std::make_unique<data::DataSet>();
    ds->name = QStringLiteral("Amostra");
    ds->addField(QStringLiteral("CODIGO"), data::FieldType::Int32);
    ds->addField(QStringLiteral("NOME"), data::FieldType::Text, 20);
    ds->addField(QStringLiteral("VALOR"), data::FieldType::Float);
    ds->addField(QStringLiteral("DATA"), data::FieldType::DateTime);
    ds->addField(QStringLiteral("FLAG"), data::FieldType::Int32);
    ds->addField(QStringLiteral("TIPO"), data::FieldType::Text, 1);
    ds->open();
    ds->append();
    ds->fieldByName(QStringLiteral("CODIGO")).setAsInteger(1);
    ds->fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Matriz"));
    ds->fieldByName(QStringLiteral("VALOR")).setAsFloat(12.5);
    ds->fieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("15/12/2026"));
    ds->fieldByName(QStringLiteral("FLAG")).setAsInteger(1);
    ds->fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("B"));
    ds->post();
    ds->commitUpdates();
    return ds;
}
