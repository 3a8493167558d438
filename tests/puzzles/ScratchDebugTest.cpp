/*
 * Plays wl1 up to its last target press and prints the frames of m1 to m5 before and after it,
 * then the view's own frame, without asserting anything.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "support/FamilySteps.h"
namespace keyhole::familytest {
TEST_F(FamilySteps, ScratchDebug) {
  start("wl1");
  meetPrerequisites("wl1");
  openLid("wl1");
  int n = enterTargets("wl1", "combination", true);
  std::cout << "made " << n << std::endl;
  for (int k=1;k<=5;++k) std::cout << frameOf("wl1.m"+std::to_string(k)) << " ";
  std::cout << std::endl;
  lastTargetPress("wl1", "combination");
  for (int k=1;k<=5;++k) std::cout << frameOf("wl1.m"+std::to_string(k)) << " ";
  std::cout << "frame " << frameOf("wl1") << std::endl;
}
}
