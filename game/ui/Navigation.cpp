/*
 * Holds the program's single Navigation, built empty on first use.
 */
#include "ui/Navigation.h"

namespace tolvane::game {

Navigation& navigation() {
    static Navigation installed;
    return installed;
}

}  // namespace tolvane::game
