/*
 * Builds the toolbar of a report window and lets one report action run at a time. The constructor
 * binds buttons and form events to virtual methods, so a derived form can override a method or
 * assign its own OnClick. FormCreate then saves the two report handlers and puts wrappers in their
 * place, which pass each click through runGuardedAction and its one busy flag.
 */
#include "framework/TF_Print_FormXE.h"

#include <QApplication>

TF_Print_FormXE::TF_Print_FormXE(QWidget* parent) : widgets::Form(parent)
{
    setCaption(QStringLiteral("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    ToolbarStrip strip;
    clientArea_ = buildToolbarStrip(*this, strip);
    Panel_ToolBar = strip.Panel_ToolBar;
    Bevel_Panel = strip.Bevel_Panel;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;

    B_Visualiza = ToolBar1->addButton(QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"),
                                      QStringLiteral("Exibir o relatório em vídeo"));
    B_Imprime = ToolBar1->addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));
    B_Exportar = ToolBar1->addButton(QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"), QStringLiteral("Exportar"));
    B_Envia = ToolBar1->addButton(QStringLiteral("B_Envia"), QStringLiteral("&Envia"), QStringLiteral("Enviar E-mail"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    ToolButton1 = ToolBar1->addSeparator(QStringLiteral("ToolButton1"));
    // Both start hidden and have no OnClick bound here.
    B_Exportar->setVisible(false);
    B_Envia->setVisible(false);

    B_Visualiza->OnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };
    B_Sair->OnClick = [this](QObject* sender) { B_SairClick(sender); };

    OnCreate = [this](QObject* sender) { FormCreate(sender); };
    OnShow = [this](QObject* sender) { FormShow(sender); };
    OnKeyPress = [this](QObject* sender, QChar& key) { FormKeyPress(sender, key); };
}

void TF_Print_FormXE::FormCreate(QObject*)
{
    QApplication::processEvents();
    // An OnClick assigned after this point would replace the wrapper and lose the guard. A second
    // run would save the wrapper itself as the action, and the guard would then swallow the click.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](QObject* sender) { runGuardedAction(EventoVisualizaFilho, sender); };
    B_Imprime->OnClick = [this](QObject* sender) { runGuardedAction(EventoImprimeFilho, sender); };
    BotaoClicado = false;
}

void TF_Print_FormXE::runGuardedAction(const widgets::NotifyEvent& action, QObject* Sender)
{
    RemoveFocus();  // the control being edited hands its text to its column
    // Preview and print share the flag: a click on Imprime handled while a preview is still
    // running is dropped, not queued.
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    try {
        if (action)
            action(Sender);
    } catch (...) {
        // Without this reset, one failed report would leave both buttons dead.
        BotaoClicado = false;
        throw;
    }
    BotaoClicado = false;
}

void TF_Print_FormXE::FormShow(QObject*) {}

void TF_Print_FormXE::FormKeyPress(QObject*, QChar& Key)
{
    MoveOnEnter(*this, Key, true);
}

void TF_Print_FormXE::B_SairClick(QObject*)
{
    Close();
}

void TF_Print_FormXE::B_VisualizaClick(QObject*) {}

void TF_Print_FormXE::B_ImprimeClick(QObject*) {}
