#pragma once
// Data handed to the next scene by a load request; games derive their own.

namespace TLib {

class LoadSceneData {
public:
    virtual ~LoadSceneData() = default;
    // Whether a synchronous load first releases the resources nothing references.
    bool isUnloadUnusedAssets = true;
};

}  // namespace TLib
