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

// What a video element shows, shrunk to 16 by 9 cells and written as "rrggbb" for each, row by row: the tests read
// the picture's content and motion from it. Empty before the first frame.
const pictureGrid = { width: 16, height: 9 };
let pictureCanvas = null;

function samplePicture(video) {
  if (!video || video.readyState < 2 || !video.videoWidth)
    return '';
  pictureCanvas ??= Object.assign(document.createElement('canvas'), pictureGrid);
  const context = pictureCanvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(video, 0, 0, pictureGrid.width, pictureGrid.height);
  const pixels = context.getImageData(0, 0, pictureGrid.width, pictureGrid.height).data;
  let text = '';
  for (let at = 0; at < pixels.length; at += 4)
    for (const value of pixels.subarray(at, at + 3))
      text += value.toString(16).padStart(2, '0');
  return text;
}
