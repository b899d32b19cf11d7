#include "game/tournament/TournamentDraw.h"

#include <algorithm>

namespace decider {
namespace {

// The seed standing in each bracket slot: 0,1 -> 0,3,1,2 -> 0,7,3,4,1,6,2,5: each seed
// meets, in the first round, the seed that makes the pair's sum size-1.
std::vector<int> BracketOrder(int size) {
    std::vector<int> order{0};
    for (int n = 1; n < size; n *= 2) {
        std::vector<int> next;
        for (int s : order) {
            next.push_back(s);
            next.push_back(2 * n - 1 - s);
        }
        order = std::move(next);
    }
    return order;
}

}  // namespace

int BracketSize(int count) {
    int size = 1;
    while (size < count) size *= 2;
    return size;
}

std::vector<TournamentPairing> KnockoutFirstRound(const std::vector<int>& seeded) {
    const int count = static_cast<int>(seeded.size());
    const int size = BracketSize(std::max(count, 2));
    const std::vector<int> order = BracketOrder(size);
    std::vector<TournamentPairing> round;
    for (int slot = 0; slot + 1 < size; slot += 2) {
        const int a = order[static_cast<std::size_t>(slot)], b = order[static_cast<std::size_t>(slot + 1)];
        TournamentPairing p;
        p.home = seeded[static_cast<std::size_t>(a)];
        p.away = b < count ? seeded[static_cast<std::size_t>(b)] : kTournamentBye;
        round.push_back(p);
    }
    return round;
}

std::vector<std::vector<int>> DrawGroups(int count, eng::Random& random) {
    const int groups = count / 4;
    std::vector<std::vector<int>> out(static_cast<std::size_t>(groups), std::vector<int>(4, -1));
    for (int pot = 0; pot < 4; ++pot) {
        std::vector<int> into(static_cast<std::size_t>(groups));
        for (int g = 0; g < groups; ++g) into[static_cast<std::size_t>(g)] = g;
        random.shuffle(into);
        for (int j = 0; j < groups; ++j)
            out[static_cast<std::size_t>(into[static_cast<std::size_t>(j)])][static_cast<std::size_t>(pot)] =
                pot * groups + j;
    }
    return out;
}

std::vector<std::vector<std::pair<int, int>>> GroupMatchdays() {
    return {{{0, 1}, {2, 3}}, {{0, 2}, {3, 1}}, {{3, 0}, {1, 2}}};
}

std::vector<std::vector<TournamentPairing>> LeagueRounds(int count) {
    const int m = count % 2 ? count + 1 : count;  // entrant m-1 stands for the rest when odd
    std::vector<int> ring(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) ring[static_cast<std::size_t>(i)] = i;
    std::vector<std::vector<TournamentPairing>> rounds;
    for (int r = 0; r < m - 1; ++r) {
        std::vector<TournamentPairing> round;
        for (int i = 0; i < m / 2; ++i) {
            int a = ring[static_cast<std::size_t>(i)], b = ring[static_cast<std::size_t>(m - 1 - i)];
            if (a >= count || b >= count) continue;
            // The fixed entrant alternates home and away; the others by their place in the ring.
            if ((i == 0 && r % 2 == 1) || (i > 0 && i % 2 == 1)) std::swap(a, b);
            round.push_back({a, b});
        }
        rounds.push_back(std::move(round));
        // Keep ring[0] fixed and turn the rest by one.
        std::rotate(ring.begin() + 1, ring.end() - 1, ring.end());
    }
    return rounds;
}

}  // namespace decider
