// temporary (not committed)
#include <cstdio>
#include <cstdlib>
#include "jump/HillProfile.h"
// Generates a hill profile from a construction point and a hill size, then prints its key points
// and slope surface; a third argument adds the inrun points, marked with I.
int main(int argc, char** argv) {
    HillProfileParameters p; p.constructionPoint = std::atoi(argv[1]); p.hillSize = std::atoi(argv[2]);
    HillProfile h = HillProfile::Generate(p);
    std::printf("# inrun %zu table %zu k %.3f %.3f hs %.3f %.3f bench %.3f %.3f\n", h.inrun.size(), h.table.size(), h.kPoint.x, h.kPoint.y, h.hillSizePoint.x, h.hillSizePoint.y, h.bench.x, h.bench.y);
    if (argc > 3) for (auto q : h.inrun) std::printf("I %.4f %.4f\n", q.x, q.y);
    for (auto q : h.slopeSurface) std::printf("%.4f %.4f\n", q.x, q.y);
}
