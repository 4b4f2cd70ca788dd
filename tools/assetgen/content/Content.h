#pragma once

#include "core/Jobs.h"

// Each group of content adds the jobs that write its files.
namespace assetgen::content {

void addTitleScreen(JobList& jobs);
void addFonts(JobList& jobs);
void addSoundEffects(JobList& jobs);
void addMusic(JobList& jobs);
void addDataFiles(JobList& jobs);
void addCampaign(JobList& jobs);
void addCharacters(JobList& jobs);
void addObjects(JobList& jobs);
void addLevelUp(JobList& jobs);
void addMenus(JobList& jobs);
void addStageInterface(JobList& jobs);
void addParticles(JobList& jobs);
void addStory(JobList& jobs);
void addBackgrounds(JobList& jobs);
void addIcon(JobList& jobs);

}  // namespace assetgen::content
