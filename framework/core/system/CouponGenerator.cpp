/*
 * Draws codes by shuffling the 62 letters and digits and taking the first 12 places. The random
 * generator is shared by all calls, and a lock keeps concurrent shuffles apart.
 */
#include "framework/core/system/CouponGenerator.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <random>

namespace TLib {

std::optional<std::string> CouponGenerator::generateCouponUUID() {
    std::vector<char> candidates;
    for (char c = 'A'; c <= 'Z'; ++c) candidates.push_back(c);
    for (char c = 'a'; c <= 'z'; ++c) candidates.push_back(c);
    for (char c = '0'; c <= '9'; ++c) candidates.push_back(c);
    {
        // A fresh random permutation, as ordering by fresh random identifiers gives.
        static std::mutex lock;
        static std::mt19937_64 generator{std::random_device{}()};
        std::lock_guard guard(lock);
        std::shuffle(candidates.begin(), candidates.end(), generator);
    }
    if (candidates[0] == '0') return std::nullopt;
    std::string code(candidates.begin(), candidates.begin() + 12);
    // Runs after the draw, so a drawn 'a' and 'A' both end as 'A', while a digit occurs at most
    // once.
    for (auto& c : code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return code;
}

std::vector<std::string> CouponGenerator::generateCouponUUIDs(int count) {
    std::vector<std::string> codes;
    // A count of 0 or less gives an empty list.
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> code;
        while (!(code = generateCouponUUID())) {}
        codes.push_back(*code);
    }
    return codes;
}

}  // namespace TLib
