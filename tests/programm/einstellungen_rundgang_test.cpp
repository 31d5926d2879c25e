#include <iostream>
#include <map>
#include <set>

#include "core/einstellungsspeicher.h"
#include "rundgang.h"

using namespace programmtest;

TEST_F(Rundgang, ZensusProbe) {
    std::map<QString, std::set<int>> gelesen;
    SetzeEinstellungsprotokoll([&](const QString& a, const QString& ab, const QString& s, Einstellungslesart art) {
        gelesen[a + u'/' + ab + u'/' + s].insert(int(art));
    });
    geheRundgang(Verlust::Keiner);
    SetzeEinstellungsprotokoll({});
    for (const auto& [k, arten] : gelesen) {
        std::cout << k.toStdString();
        for (int a : arten) std::cout << (a ? " Zahl" : " Text");
        std::cout << '\n';
    }
}
