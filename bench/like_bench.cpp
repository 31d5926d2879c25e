// LIKE '%text%' as the list searches use it, over article texts of the kind the pick dialog searches (ASCII
// and German texts, mostly without a hit): the byte-wise road of an ASCII search text and the full folding.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/deutschertext.h"

namespace {

std::vector<std::string> texte() {
    std::vector<std::string> t;
    for (int i = 0; i < 1000; ++i) {
        auto text = [&t](std::string anfang, int zahl, const char* ende = "") {
            t.push_back(std::move(anfang.append(std::to_string(zahl)).append(ende)));
        };
        text("L", i * 13 % 1000000);
        text("90", 1000000000 + i);
        text(i % 3 ? "Sechskantschraube Typ "
                   : "D\xc3\xbc"
                     "bel Typ ",
             i % 997,
             " verzinkt, 10 St\xc3\xbc"
             "ck");
        text("Lieferung im Karton, Qualit\xc3\xa4t nach Norm ", i % 31);
        text("<p>Robuster Artikel f\xc3\xbcr Handwerk und Haushalt. Art. ", i, "</p>");
    }
    return t;
}

void BM_LikeEnthaelt(benchmark::State& state) {
    const auto t = texte();
    const deutschertext::Muster m(state.range(0) == 0 ? "%schraube%"
                                                      : "%m\xc3\xbc"
                                                        "ller%");
    const bool voll = state.range(1) == 1;
    int treffer = 0;
    for (auto _ : state) {
        treffer = 0;
        for (const std::string& s : t) treffer += voll ? m.passtGefaltet(s) : m.passt(s);
        benchmark::DoNotOptimize(treffer);
    }
    state.counters["treffer"] = treffer;
    state.SetItemsProcessed(state.iterations() * std::int64_t(t.size()));
    state.SetLabel(std::string(state.range(0) == 0 ? "ASCII" : "Umlaut") + (voll ? ", volle Faltung" : ""));
}
BENCHMARK(BM_LikeEnthaelt)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
