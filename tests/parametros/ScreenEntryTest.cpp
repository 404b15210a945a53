// Ex_F_ParametrosVenda: a new list window per call, the clock check before a modal showing.
#include "TestSession.h"

#include "data/DateTime.h"
#include "parametros/ParametrosForms.h"
#include "parametros/TF_ParametrosVenda.h"
#include "widgets/testing/GTestDoubles.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

extern "C" void Ex_F_ParametrosVenda(void* aplicacao, bool modal);

using parametros_test::TestSession;
using widgets::testing::ScriptedMessages;
using widgets::testing::ScriptedModalRunner;

namespace {

const QString kAviso = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

class ScreenEntryTest : public ::testing::Test {
protected:
    ScreenEntryTest()
    {
        widgets::testing::reportFailuresToGTest();
        session.addCompany(1, QStringLiteral("Empresa 1"));
        session.addParametros(1);
        session.library().localNow = [this] { return local; };
        session.dialect().clock = [this] {
            ++serverClockReads;
            return data::dayNumber(local) + serverAhead;
        };
    }

    ~ScreenEntryTest() override
    {
        // Windows kept by non-modal calls would outlive this session's connection.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TF_ParametrosVenda*>(w))
                delete w;
    }

    TestSession session;
    ScriptedMessages messages;
    ScriptedModalRunner windows;
    QDateTime local{QDate(2024, 3, 15), QTime(12, 0)};
    double serverAhead = 0;  // days
    int serverClockReads = 0;
};

TEST_F(ScreenEntryTest, ModalShowingChecksTheServerClockFirst)
{
    const double oneSecond = 1.0 / 86400;
    struct Case {
        double serverAhead;
        bool shown;
    } cases[] = {
        {0, true},
        {0.125, true},  // exactly three hours either way is still accepted
        {-0.125, true},
        {0.125 + oneSecond, false},
        {-0.125 - oneSecond, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serverAhead);
        serverAhead = c.serverAhead;
        QPointer<TF_ParametrosVenda> shownForm;
        if (c.shown) {
            windows.plan([&](QDialog& window) {
                shownForm = qobject_cast<TF_ParametrosVenda*>(&window);
                ASSERT_TRUE(shownForm);
                EXPECT_EQ(parametros::F_ParametrosVenda.data(), shownForm.data());
                EXPECT_EQ(shownForm->MainTable->recordCount(), 1);  // opened on show
            });
        } else {
            messages.expect(widgets::MsgType::Warning, kAviso);
        }
        Ex_F_ParametrosVenda(nullptr, true);
        EXPECT_EQ(windows.pending(), 0);
        EXPECT_EQ(messages.pending(), 0);
        // In both cases the window is gone when the call returns.
        EXPECT_TRUE(shownForm.isNull());
        EXPECT_TRUE(parametros::F_ParametrosVenda.isNull());
    }
}

TEST_F(ScreenEntryTest, NonModalShowingSkipsTheClockAndKeepsTheWindow)
{
    serverAhead = 1;  // a day apart: would be refused if it were checked
    Ex_F_ParametrosVenda(nullptr, false);
    Ex_F_ParametrosVenda(nullptr, false);
    EXPECT_EQ(serverClockReads, 0);
    QPointer<TF_ParametrosVenda> second = parametros::F_ParametrosVenda;
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->MainTable->recordCount(), 1);
    second->Close();  // closing hides the window; it stays until the module goes
    EXPECT_FALSE(second->isVisible());
    EXPECT_FALSE(second.isNull());
}

} // namespace
