#pragma once
// Chance helpers over the engine's random generator, and the weighted picker
// of ids the chests, rewards and daily quests draw with.
#include <vector>

namespace TLib {

class ProbabilityHelper {
public:
    // True with probability p (p >= a draw in [0, 1]).
    static bool isIn(float p);

    class Selector {
    public:
        struct Data {
            int id = 0;
            float probability = 0.f;  // a weight of any scale
            bool operator==(const Data&) const = default;
        };

        void add(int id, float probability);
        void clear() { m_datas.clear(); }
        // Draws r in [0, total], shuffles the entries, and answers the first
        // whose running sum reaches r; 0 when nothing is hit (an empty
        // selector). With overlap cleared the hit entry leaves the selector.
        int selectId(bool overlap = true);

    private:
        float getTotalProbability() const;
        std::vector<Data> m_datas;
    };
};

}  // namespace TLib
