/*
 * Sums section lengths over the form, counting a repeated section each time.
 */
#include "soundgen/Score.h"

namespace soundgen {

double Score::TotalBeats() const {
  double beats = 0.0;
  for (const std::string& name : form) beats += sections.at(name).beats;
  return beats;
}

}  // namespace soundgen
