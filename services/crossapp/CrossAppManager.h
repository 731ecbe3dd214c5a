#pragma once
// The cross-promotion manager. Its app list and icons come with the
// platform services; the game only ever keeps the list local.
namespace CrossApp {

class CrossAppManager {
public:
    enum class eBuildType : int { Local = 0, File = 1, Download = 2 };

    static CrossAppManager* instance() {
        static CrossAppManager m;
        return &m;
    }
    eBuildType buildType() const { return m_buildType; }
    void setBuildType(eBuildType t) { m_buildType = t; }

private:
    eBuildType m_buildType = eBuildType::Local;
};

}  // namespace CrossApp
