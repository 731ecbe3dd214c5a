/*
 * Compares engine draws with a single chance or with running sums of weights. The selector keeps
 * its entries between picks: each pick reorders them in place and may remove the hit, which lowers
 * the total for the next one.
 */
#include "framework/core/math/ProbabilityHelper.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"

namespace TLib {

bool ProbabilityHelper::isIn(float p) { return p >= engine::Random::value(); }

void ProbabilityHelper::Selector::add(int id, float probability) { m_datas.push_back({id, probability}); }

float ProbabilityHelper::Selector::getTotalProbability() const {
    float total = 0.f;
    for (const Data& d : m_datas) total += d.probability;
    return total;
}

int ProbabilityHelper::Selector::selectId(bool overlap) {
    float r = engine::Random::range(0.f, getTotalProbability());

    // Each position in turn swaps with any position of the whole list.
    const int n = static_cast<int>(m_datas.size());
    for (int i = 0; i < n; ++i) {
        int j = engine::Random::range(0, n);
        std::swap(m_datas[static_cast<size_t>(i)], m_datas[static_cast<size_t>(j)]);
    }

    // prev starts below zero so that a draw of exactly 0 can hit the first entry. Weights 1, 2, 3
    // in that order with r = 2.5 hit the second, as 1 < 2.5 <= 3.
    float prev = -1.f, sum = 0.f;
    for (const Data& d : m_datas) {
        sum += d.probability;
        if (prev < r && r <= sum) {
            // Copied because erasing would invalidate the reference d before its id is returned.
            Data hit = d;
            if (!overlap) m_datas.erase(std::find(m_datas.begin(), m_datas.end(), hit));
            return hit.id;
        }
        prev = sum;
    }
    return 0;
}

}  // namespace TLib
