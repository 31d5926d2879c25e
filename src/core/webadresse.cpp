#include "core/webadresse.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>

#include "platform/system.h"

#include <vector>

bool IstErlaubteWebadresse(const QString& adresse) {
    return systemdienste::oeffnenVerweigert(adresse, systemdienste::Oeffnungsziel::Webseite).isEmpty();
}

bool EntferneUnerlaubteLinks(QTextDocument& dokument) {
    struct Stelle {
        int anfang, laenge;
        QTextCharFormat format;
    };
    // The fragments to change first: changing formats while walking them would split the walk.
    std::vector<Stelle> stellen;
    for (QTextBlock block = dokument.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid()) continue;
            const QTextCharFormat format = f.charFormat();
            if ((format.isAnchor() || format.hasProperty(QTextFormat::AnchorHref)) &&
                !IstErlaubteWebadresse(format.anchorHref()))
                stellen.push_back({f.position(), f.length(), format});
        }
    for (Stelle& s : stellen) {
        QTextCursor c(&dokument);
        c.setPosition(s.anfang);
        c.setPosition(s.anfang + s.laenge, QTextCursor::KeepAnchor);
        s.format.clearProperty(QTextFormat::AnchorHref);
        s.format.clearProperty(QTextFormat::IsAnchor);
        // The look a link gave its text goes with it: no text looks like a link that is none.
        s.format.clearProperty(QTextFormat::TextUnderlineStyle);
        s.format.clearProperty(QTextFormat::FontUnderline);
        s.format.clearForeground();
        c.setCharFormat(s.format);
    }
    return !stellen.empty();
}
