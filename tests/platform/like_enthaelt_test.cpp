// LIKE "%text%" (the searches of lists and pick dialogs) takes a shorter road than other patterns; both must
// give the same answers.
#include <gtest/gtest.h>

#include "platform/deutschertext.h"

TEST(DeutscherText, EnthaeltMusterWieAllgemeineMuster) {
    struct Fall {
        const char16_t* muster;
        const char16_t* text;
        bool passt;
    } faelle[] = {
        {u"%ärz%", u"Bäckerei ÄRZTEHAUS", true},
        {u"%MÜLL%", u"müller", true},
        {u"%müller%", u"Muller", false},
        {u"%abc%", u"ab", false},
        {u"%abc%", u"", false},
        {u"%a%", u"A", true},
        {u"%aab%", u"aaab", true},
        {u"%straße%", u"Hauptstrasse", false},
        {u"%\u00e9t\u00e9%", u"\u00c9T\u00c9", true},
        {u"%x\U0001F600%", u"ax\U0001F600b", true},
        {u"%b%c", u"abc", true},  // not of the short form
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(deutschertext::like(f.muster, f.text), f.passt)
            << QString::fromUtf16(f.muster).toStdString() << " " << QString::fromUtf16(f.text).toStdString();
    // Escaped wildcards stay literal in the short form too.
    const QString muster = u'%' + deutschertext::maskiereLike(u"5%_") + u'%';
    EXPECT_TRUE(deutschertext::like(muster, u"Rabatt 5%_ab", u'\\'));
    EXPECT_FALSE(deutschertext::like(muster, u"Rabatt 5% ab", u'\\'));
}
