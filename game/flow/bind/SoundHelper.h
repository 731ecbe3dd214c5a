#pragma once
// The sounds of gaining and using an item, from its TotalItem row.
class SoundHelper {
public:
    static void playGetItemSound(int itemId);
    static void playUseItemSound(int itemId);
};
