/*
 * Translates an input mask into QLineEdit's notation and converts between the text such an edit
 * displays and the text that is stored. The constructor does all the parsing and records which
 * displayed positions are literals; valueText() and editText() walk that record by index. Without
 * a mask both return the text unchanged.
 */
#include "widgets/EditMask.h"

#include <QStringList>

namespace widgets {

namespace {

// A literal among these would be read by Qt as a mask code, so it gets a backslash: a literal D
// becomes \D.
bool isQtMaskChar(QChar c)
{
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return special.contains(c);
}

} // namespace

EditMask::EditMask(const QString& mask) : source_(mask)
{
    if (mask.isEmpty())
        return;
    // The last two ';' parts, when present, are the save-literals flag and the blank.
    QString body = mask;
    const QStringList parts = mask.split(u';');
    if (parts.size() >= 3) {
        // Semicolons before the last two parts belong to the mask: "00;00;0;_" has the body
        // "00;00".
        body = parts.mid(0, parts.size() - 2).join(u';');
        saveLiterals_ = parts[parts.size() - 2].trimmed() != u"0";
        if (!parts.last().isEmpty())
            blank_ = parts.last()[0];
    } else if (parts.size() == 2) {
        body = parts[0];
        saveLiterals_ = parts[1].trimmed() != u"0";
    }

    // For "!90:00;1;_" the body "!90:00" becomes "09:99", and only the third position, the colon,
    // is a literal.
    QString qt;
    for (int i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        QChar mapped;
        switch (c.unicode()) {
        case '!': continue;
        case '>':
            if (i + 1 < body.size() && body[i + 1] == u'<') {
                qt += u'!';
                ++i;
            } else {
                qt += u'>';
            }
            continue;
        case '<': qt += u'<'; continue;
        // The digit codes swap: in Qt 9 is the required digit and 0 the optional one.
        case '0': mapped = u'9'; break;
        case '9': mapped = u'0'; break;
        case '#': mapped = u'#'; break;
        case 'L': mapped = u'A'; break;
        case 'l': mapped = u'a'; break;
        case 'A': mapped = u'N'; break;
        case 'a': mapped = u'n'; break;
        case 'C': mapped = u'X'; break;
        case 'c': mapped = u'x'; break;
        case '\\':
            // A backslash that ends the mask has nothing to escape and is dropped.
            if (i + 1 < body.size()) {
                ++i;
                const QChar lit = body[i];
                qt += isQtMaskChar(lit) ? QString(u'\\') + lit : QString(lit);
                literalAt_.push_back(true);
                literals_ += lit;
            }
            continue;
        default: break;
        }
        if (!mapped.isNull()) {
            qt += mapped;
            literalAt_.push_back(false);
        } else {
            const QChar lit = c == u'_' ? QChar(u' ') : c;
            qt += isQtMaskChar(lit) ? QString(u'\\') + lit : QString(lit);
            literalAt_.push_back(true);
            literals_ += lit;
        }
    }
    qtMask_ = qt + u';' + blank_;
}

QString EditMask::valueText(const QString& displayText) const
{
    if (isEmpty())
        return displayText;
    QString out;
    bool typed = false;
    for (int i = 0; i < displayText.size(); ++i) {
        const bool literal = i < int(literalAt_.size()) && literalAt_[i];
        const QChar c = displayText[i];
        if (literal) {
            if (saveLiterals_)
                out += c;
            continue;
        }
        if (c == blank_) {
            out += u' ';
        } else {
            out += c;
            typed = true;
        }
    }
    // Literals don't count as typed, so "__:__" gives an empty text rather than ":".
    return typed ? out.trimmed() : QString();
}

QString EditMask::editText(const QString& stored) const
{
    if (isEmpty() || saveLiterals_ || stored.isEmpty())
        return stored;
    QString out;
    int next = 0, lit = 0;
    // With unsaved literals "1230" goes back as "12:30"; a shorter text is filled up with spaces.
    for (bool literal : literalAt_) {
        if (literal)
            out += literals_[lit++];
        else
            out += next < stored.size() ? stored[next++] : QChar(u' ');
    }
    return out;
}

} // namespace widgets
