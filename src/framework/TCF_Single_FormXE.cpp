/*
 * Adds to the base window a close button and a popup menu with a matching close item, and hides
 * the menu's find and clear-filter items for a derived form to show.
 */
#include "framework/TCF_Single_FormXE.h"

TCF_Single_FormXE::TCF_Single_FormXE(QWidget* parent) : TCF_Global_FormXE(parent)
{
    setCaption(QStringLiteral("<coloque um título aqui>"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    Main_PopupMenu = new widgets::PopupMenu(this, QStringLiteral("Main_PopupMenu"));
    Localizar = Main_PopupMenu->addItem(QStringLiteral("Localizar"), QStringLiteral("Localizar"), Qt::Key_F9);
    LimparFiltro = Main_PopupMenu->addItem(QStringLiteral("LimparFiltro"), QStringLiteral("Limpar Filtro"), Qt::Key_F10);
    N2 = Main_PopupMenu->addSeparatorItem(QStringLiteral("N2"));
    Sair1 = Main_PopupMenu->addItem(QStringLiteral("Sair1"), QStringLiteral("&Sair"), QKeySequence(Qt::CTRL | Qt::Key_F4));
    Sair1->OnClick = [this](QObject* sender) { Sair1Click(sender); };
    Main_PopupMenu->attachTo(this);

    // Bound as an event, since a virtual call made inside this constructor would not reach a
    // derived override.
    OnCreate = [this](QObject* sender) { FormCreate(sender); };
}

void TCF_Single_FormXE::FormCreate(QObject*)
{
    Localizar->setVisible(false);
    LimparFiltro->setVisible(false);
}

void TCF_Single_FormXE::B_SairClick(QObject*)
{
    Close();
}

void TCF_Single_FormXE::Sair1Click(QObject*)
{
    // Goes through the button, so whatever B_Sair is bound to runs for the menu item too.
    B_Sair->Click();
}
