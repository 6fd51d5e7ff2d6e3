#pragma once
// The card counter: a strip over the table that shows, for each of the 15
// ranks (3 .. A, the two, the small and the big joker), how many cards of it
// the two computer seats still hold between them.
#include <memory>
#include <vector>

#include "scene/Scene.h"

namespace tolvane::game {

class JPQLayer : public tolvane::Layer {
public:
    JPQLayer();
    ~JPQLayer() override;

    // A new counter layer, or null.
    static std::shared_ptr<JPQLayer> create();
    bool init();

    // The number of codes in [first, last) whose rank value is rankIndex + 3.
    static int getCount(int rankIndex, std::vector<int>::const_iterator first, std::vector<int>::const_iterator last);
    // Redraws the 15 counts for the codes in [first, last).
    void show(std::vector<int>::const_iterator first, std::vector<int>::const_iterator last);
};

}  // namespace tolvane::game
