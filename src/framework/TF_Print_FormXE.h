#pragma once

#include "framework/TCF_Global_FormXE.h"

// The base of report windows: the toolbar's preview and print buttons run the derived
// form's own actions, guarded so that a second click cannot start an action again while
// one is running.
class TF_Print_FormXE : public widgets::Form {
    Q_OBJECT
public:
    explicit TF_Print_FormXE(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QWidget* Panel_TopToolBar = nullptr;
    widgets::ToolBar* ToolBar1 = nullptr;
    widgets::SpeedButton* B_Visualiza = nullptr;
    widgets::SpeedButton* B_Imprime = nullptr;
    widgets::SpeedButton* B_Exportar = nullptr;
    widgets::SpeedButton* B_Envia = nullptr;
    widgets::SpeedButton* B_Sair = nullptr;
    QFrame* ToolButton1 = nullptr;

    QWidget* clientArea() const { return clientArea_; }

    // Takes over the click handlers bound to B_Visualiza and B_Imprime (the frame's own
    // empty ones unless the derived form bound its own) and puts the guarded wrappers in
    // their place. Runs once, after the derived constructors.
    virtual void FormCreate(QObject* Sender);
    virtual void FormShow(QObject* Sender);
    virtual void FormKeyPress(QObject* Sender, QChar& Key);
    virtual void B_SairClick(QObject* Sender);
    virtual void B_VisualizaClick(QObject* Sender);
    virtual void B_ImprimeClick(QObject* Sender);

    bool actionRunning() const { return BotaoClicado; }

private:
    void runGuardedAction(const widgets::NotifyEvent& action, QObject* Sender);

    bool BotaoClicado = false;
    widgets::NotifyEvent EventoVisualizaFilho;
    widgets::NotifyEvent EventoImprimeFilho;
    QWidget* clientArea_ = nullptr;
};
