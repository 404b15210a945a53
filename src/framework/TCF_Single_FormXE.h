#pragma once

#include "framework/TCF_Global_FormXE.h"

// A plain window of the suite: a close button and the window's popup menu.
class TCF_Single_FormXE : public TCF_Global_FormXE {
    Q_OBJECT
public:
    explicit TCF_Single_FormXE(QWidget* parent = nullptr);

    widgets::SpeedButton* B_Sair = nullptr;
    widgets::PopupMenu* Main_PopupMenu = nullptr;
    widgets::MenuItem* Localizar = nullptr;
    widgets::MenuItem* LimparFiltro = nullptr;
    widgets::MenuItem* N2 = nullptr;
    widgets::MenuItem* Sair1 = nullptr;

    virtual void FormCreate(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);
};
