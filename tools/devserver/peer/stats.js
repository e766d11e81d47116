// What the test pages read from an inbound stream's statistics.
'use strict';

// The mean energy of about the last second of an audio stream; `readings` keeps what it needs between calls.
function meanAudioEnergy(readings, stat) {
  const now = { energy: stat.totalAudioEnergy || 0, seconds: stat.totalSamplesDuration || 0 };
  readings.push(now);
  while (readings.length > 2 && now.seconds - readings[1].seconds >= 1)
    readings.shift();
  const first = readings[0];
  return now.seconds > first.seconds ? (now.energy - first.energy) / (now.seconds - first.seconds) : 0;
}
