#pragma once
// What a person sees of a window: texts cut by their controls, controls out of sight.
#include <QStringList>

class QWidget;

namespace e2e {

// Every visible control under raiz whose text the control cuts: labels, check boxes, radio
// buttons and buttons narrower than their text, group boxes narrower than their title, grid
// columns narrower than their title; and controls that reach past the area that shows them.
// Each entry names the control and the text.
QStringList textosCortados(QWidget& raiz);
// Fails the test, naming each, when the window cuts a text.
void esperaSemCortes(QWidget& janela);

} // namespace e2e
