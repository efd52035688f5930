// Cyclic systems for the table of Kelvaro's own best systems: points 0..c*n-1 in c cycles of n,
// points c*n..c*n+f-1 fixed; the rotation moves every cycle on by one. b base blocks of five
// points are annealed until the rotations of their t-subsets meet every t-subset of the points
// (each base block stands for all its rotations); then the rotated blocks, doubles removed, are
// written as rows (numbers 1..v, comma-separated), one per line, as kelvaro-cli writes rows.
//   kelvaro-zyklisch C N F B T SAAT [SCHRITTE]      (T = 2, 3 or 4)
// Exit 1 without output when no system was found within the steps (default 10^9).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <vector>

namespace {
int c, n, f, v, t;

int Drehen(int p) { return p < c * n ? (p / n) * n + (p % n + 1) % n : p; }

// t-subsets as sorted point lists, ranked colexicographically.
std::uint32_t Binom(int a, int b) {
  static const auto tafel = [] {
    std::vector<std::uint32_t> x(36 * 6, 0);
    for (int m = 0; m < 36; ++m)
      for (int k = 0; k < 6; ++k) {
        std::uint64_t r = k <= m ? 1 : 0;
        for (int i = 1; i <= k && k <= m; ++i) r = r * static_cast<std::uint64_t>(m - k + i) / static_cast<std::uint64_t>(i);
        x[static_cast<std::size_t>(m * 6 + k)] = static_cast<std::uint32_t>(r);
      }
    return x;
  }();
  return b < 0 || b > 5 || a < 0 || a > 35 ? 0 : tafel[static_cast<std::size_t>(a * 6 + b)];
}
std::uint32_t Rang(std::vector<int> s) {
  std::sort(s.begin(), s.end());
  std::uint32_t r = 0;
  for (std::size_t i = 0; i < s.size(); ++i) r += Binom(s[i], static_cast<int>(i) + 1);
  return r;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "Aufruf: kelvaro-zyklisch C N F B T SAAT [SCHRITTE]\n");
    return 1;
  }
  c = std::atoi(argv[1]), n = std::atoi(argv[2]), f = std::atoi(argv[3]);
  const int b = std::atoi(argv[4]);
  t = std::atoi(argv[5]);
  std::mt19937_64 zufall(std::strtoull(argv[6], nullptr, 10));
  const long schritte = argc > 7 ? std::atol(argv[7]) : 1000000000L;
  v = c * n + f;
  if (c < 1 || n < 2 || f < 0 || v < 6 || v > 35 || b < 1 || t < 2 || t > 4) {
    std::fprintf(stderr, "Unmögliche Angaben.\n");
    return 1;
  }
  // The orbit of every t-subset under the rotation.
  const std::uint32_t teile = Binom(v, t);
  std::vector<std::int32_t> bahn(teile, -1);
  std::vector<std::vector<int>> vertreter;  // one t-subset of each orbit
  std::int32_t bahnen = 0;
  std::vector<int> s(static_cast<std::size_t>(t));
  for (int i = 0; i < t; ++i) s[static_cast<std::size_t>(i)] = i;
  while (true) {
    const std::uint32_t r = Rang(s);
    if (bahn[r] < 0) {
      vertreter.push_back(s);
      std::vector<int> x = s;
      for (int k = 0; k < n; ++k) {
        bahn[Rang(x)] = bahnen;
        for (int& p : x) p = Drehen(p);
      }
      ++bahnen;
    }
    int i = t - 1;
    while (i >= 0 && s[static_cast<std::size_t>(i)] == v - t + i) --i;
    if (i < 0) break;
    ++s[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < t; ++j) s[static_cast<std::size_t>(j)] = s[static_cast<std::size_t>(j) - 1] + 1;
  }
  std::vector<int> zahl(static_cast<std::size_t>(bahnen), 0);
  int offen = bahnen;
  // The orbits no base block meets yet, to draw one from in constant time.
  std::vector<int> offene(static_cast<std::size_t>(bahnen)), stelleIn(static_cast<std::size_t>(bahnen));
  for (int o = 0; o < bahnen; ++o) offene[static_cast<std::size_t>(o)] = stelleIn[static_cast<std::size_t>(o)] = o;
  // The t-subsets of a block's five places, as bit masks over the places.
  std::vector<unsigned> lagen;
  for (unsigned l = 0; l < 32; ++l)
    if (__builtin_popcount(l) == t) lagen.push_back(l);
  auto Anwenden = [&](const std::vector<int>& block, int um) {
    for (unsigned l : lagen) {
      int punkte[5], k = 0;
      for (int a = 0; a < 5; ++a)
        if (l >> a & 1) punkte[k++] = block[static_cast<std::size_t>(a)];
      for (int i = 1; i < k; ++i)
        for (int j = i; j > 0 && punkte[j - 1] > punkte[j]; --j) std::swap(punkte[j - 1], punkte[j]);
      std::uint32_t r = 0;
      for (int i = 0; i < k; ++i) r += Binom(punkte[i], i + 1);
      const auto o = static_cast<std::size_t>(bahn[r]);
      int& z = zahl[o];
      if (um > 0 && z == 0) {
        --offen;
        const int letzte = offene.back();
        offene[static_cast<std::size_t>(stelleIn[o])] = letzte;
        stelleIn[static_cast<std::size_t>(letzte)] = stelleIn[o];
        offene.pop_back();
        stelleIn[o] = -1;
      }
      z += um;
      if (um < 0 && z == 0) {
        ++offen;
        stelleIn[o] = static_cast<int>(offene.size());
        offene.push_back(static_cast<int>(o));
      }
    }
  };
  std::vector<std::vector<int>> basis(static_cast<std::size_t>(b));
  for (auto& block : basis) {
    std::vector<int> alle(static_cast<std::size_t>(v));
    for (int i = 0; i < v; ++i) alle[static_cast<std::size_t>(i)] = i;
    std::shuffle(alle.begin(), alle.end(), zufall);
    block.assign(alle.begin(), alle.begin() + 5);
    Anwenden(block, 1);
  }
  double temperatur = 1.0;
  std::uniform_real_distribution<double> gleich(0, 1);
  const auto zurueck = [&](int p, int k) { return p < c * n ? (p / n) * n + ((p % n - k) % n + n) % n : p; };
  for (long i = 0; i < schritte && offen > 0; ++i) {
    auto& block = basis[zufall() % static_cast<std::uint64_t>(b)];
    std::vector<int> neu = block;
    if (i % 2 == 0) {
      // A point exchanged at random.
      const std::size_t stelle = zufall() % 5;
      const int punkt = static_cast<int>(zufall() % static_cast<std::uint64_t>(v));
      if (std::find(block.begin(), block.end(), punkt) != block.end()) continue;
      neu[stelle] = punkt;
    } else {
      // An open orbit made covered (Nurmela and Östergård's move): of its t-subset, the rotation of
      // the block that holds most, and the points it lacks put in, taken back to the base block.
      const std::vector<int>& ziel = vertreter[static_cast<std::size_t>(offene[zufall() % offene.size()])];
      int besteK = 0, meiste = -1;
      const int anfang = static_cast<int>(zufall() % static_cast<std::uint64_t>(n));
      for (int j = 0; j < n; ++j) {
        const int k = (anfang + j) % n;
        int drin = 0;
        for (int p : ziel) drin += std::find(block.begin(), block.end(), zurueck(p, k)) != block.end();
        if (drin > meiste) meiste = drin, besteK = k;
      }
      std::vector<int> fehlt, behalten;
      for (int p : ziel)
        if (std::find(block.begin(), block.end(), zurueck(p, besteK)) == block.end())
          fehlt.push_back(zurueck(p, besteK));
        else
          behalten.push_back(zurueck(p, besteK));
      if (fehlt.empty()) continue;
      std::vector<int> frei;
      for (int p : block)
        if (std::find(behalten.begin(), behalten.end(), p) == behalten.end()) frei.push_back(p);
      std::shuffle(frei.begin(), frei.end(), zufall);
      neu = behalten;
      for (int p : fehlt) neu.push_back(p);
      for (std::size_t j = 0; neu.size() < 5; ++j) neu.push_back(frei[j]);
    }
    const int vorher = offen;
    const std::vector<int> alt = block;
    Anwenden(block, -1);
    block = neu;
    Anwenden(block, 1);
    if (offen > vorher && gleich(zufall) >= std::exp((vorher - offen) / temperatur)) {
      Anwenden(block, -1);
      block = alt;
      Anwenden(block, 1);
    }
    if (i % 20000 == 0) {
      temperatur *= 0.99;
      if (temperatur < 0.05) temperatur = 1.0;
    }
  }
  if (offen > 0) {
    std::fprintf(stderr, "Kein System gefunden: %d von %d Bahnen offen.\n", offen, bahnen);
    return 1;
  }
  std::set<std::vector<int>> reihen;
  for (std::vector<int> block : basis)
    for (int k = 0; k < n; ++k) {
      std::vector<int> r = block;
      std::sort(r.begin(), r.end());
      reihen.insert(r);
      for (int& p : block) p = Drehen(p);
    }
  for (const auto& r : reihen) std::printf("%d,%d,%d,%d,%d\n", r[0] + 1, r[1] + 1, r[2] + 1, r[3] + 1, r[4] + 1);
  std::fprintf(stderr, "%zu Reihen.\n", reihen.size());
  return 0;
}
