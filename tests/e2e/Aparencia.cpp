/*
 * Measures the controls under a widget and lists those whose text needs more room than they have,
 * or whose geometry leaves their parent's rectangle. Each kind of control has its own measure of
 * the room its text needs, and the check of the position follows for all that were not skipped.
 * Only visible controls count, so the window must be on screen first, and pages of a tab that are
 * not in front go unmeasured. esperaSemCortes turns the list into a test failure.
 */
#include "e2e/Aparencia.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace e2e {

namespace {

// An unnamed control gets its class name plus the nearest named ancestor, as in "QLabel em
// painel". The loop tests the control's own name, since nome is already filled by then.
QString nomeDe(const QWidget* w)
{
    QString nome = w->objectName();
    if (nome.isEmpty())
        nome = QString::fromLatin1(w->metaObject()->className());
    // The nearest named parent tells where an unnamed control is.
    for (const QWidget* p = w->parentWidget(); p && w->objectName().isEmpty(); p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            nome += QStringLiteral(" em ") + p->objectName();
            break;
        }
    return nome;
}

// Inside the viewport of a scroll area a control may lie out of sight: the area scrolls to it.
bool dentroDeRolagem(const QWidget* w)
{
    // The search starts at the parent, so a scroll area does not exempt itself, only what lies
    // inside it at any depth.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

} // namespace

QStringList textosCortados(QWidget& raiz)
{
    QStringList cortes;
    // The message gives the room there is before the room needed: 80 px for a text of 95 reads "80
    // de 95 px".
    const auto corta = [&](const QWidget* w, const QString& texto, int precisa, int tem) {
        cortes << QStringLiteral("%1 \"%2\": %3 de %4 px").arg(nomeDe(w), texto).arg(tem).arg(precisa);
    };
    for (QWidget* w : raiz.findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 0 || w->height() <= 0 || !w->window()->isVisible())
            continue;
        if (auto* rotulo = qobject_cast<QLabel*>(w)) {
            // This skips the position check below as well, as does the one for a grid with a
            // hidden header.
            if (rotulo->text().isEmpty())
                continue;
            if (!rotulo->wordWrap() && rotulo->sizeHint().width() > rotulo->width())
                corta(w, rotulo->text(), rotulo->sizeHint().width(), rotulo->width());
            // A label that wraps its text needs the height of its lines at its width.
            if (rotulo->wordWrap() && rotulo->heightForWidth(rotulo->width()) > rotulo->height())
                cortes << QStringLiteral("%1 \"%2\": %3 de %4 px de altura")
                              .arg(nomeDe(w), rotulo->text())
                              .arg(rotulo->height())
                              .arg(rotulo->heightForWidth(rotulo->width()));
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            // The size hint of these two includes the indicator beside the text, so it can be
            // compared with the width as it stands.
            auto* b = static_cast<QAbstractButton*>(w);
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                corta(w, b->text(), b->sizeHint().width(), b->width());
        } else if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            // A button's hint has room around its text; the text itself must fit.
            auto* b = static_cast<QAbstractButton*>(w);
            const auto* ferramenta = qobject_cast<QToolButton*>(w);
            // An icon-only tool button may carry a text it does not draw, so that text cannot be
            // cut.
            const bool soIcone = ferramenta && ferramenta->toolButtonStyle() == Qt::ToolButtonIconOnly;
            // The ampersand that marks the shortcut key takes no width on screen.
            const QString legenda = QString(b->text()).remove(u'&');
            const int precisa = b->fontMetrics().horizontalAdvance(legenda) + 4;
            if (!soIcone && !legenda.isEmpty() && precisa > b->width())
                corta(w, b->text(), precisa, b->width());
        } else if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
            // Two line heights are added to the title's width: a title of 100 px in a font 16 px
            // high needs 132.
            const int precisa = grupo->fontMetrics().horizontalAdvance(grupo->title()) + 2 * grupo->fontMetrics().height();
            if (!grupo->title().isEmpty() && precisa > grupo->width())
                corta(w, grupo->title(), precisa, grupo->width());
        } else if (auto* grade = qobject_cast<QTableView*>(w)) {
            QHeaderView* titulos = grade->horizontalHeader();
            if (!titulos->isVisible())
                continue;
            const int margem = 2 * titulos->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, titulos);
            for (int i = 0; i < titulos->count(); ++i) {
                // A hidden section has size 0 and would be reported as cutting its title.
                if (titulos->isSectionHidden(i))
                    continue;
                const QString titulo = grade->model()->headerData(i, Qt::Horizontal).toString();
                const int precisa = titulos->fontMetrics().horizontalAdvance(titulo) + margem;
                if (!titulo.isEmpty() && titulos->sectionSize(i) < precisa)
                    corta(w, titulo, precisa, titulos->sectionSize(i));
            }
        }
        // Out of sight: past the edge of what holds it (a scroll area scrolls to it instead).
        const QWidget* pai = w->parentWidget();
        // A child window is placed on the screen, not in its parent, so it is left out. In a
        // parent 100 px wide, a control at x = 120 is wholly outside and is reported whatever its
        // kind; a control at x = 90, 30 wide, falls to the next branch, which reports only labels
        // and buttons.
        if (pai && w != &raiz && !w->isWindow() && !dentroDeRolagem(w) &&
            !pai->rect().contains(w->geometry()) && pai->rect().intersects(w->geometry()) == false) {
            cortes << QStringLiteral("%1: fora da área (%2,%3 %4x%5 em %6x%7)")
                          .arg(nomeDe(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(pai->width())
                          .arg(pai->height());
        } else if (pai && w != &raiz && !w->isWindow() && !dentroDeRolagem(w) && !pai->rect().contains(w->geometry()) &&
                   (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))) {
            cortes << QStringLiteral("%1: em parte fora da área (%2,%3 %4x%5 em %6x%7)")
                          .arg(nomeDe(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(pai->width())
                          .arg(pai->height());
        }
    }
    cortes.removeDuplicates();
    return cortes;
}

void esperaSemCortes(QWidget& janela)
{
    const QStringList cortes = textosCortados(janela);
    EXPECT_TRUE(cortes.isEmpty()) << janela.objectName().toStdString() << ": " << cortes.join(u'\n').toStdString();
}

} // namespace e2e
