pacman,pacpat1.zip,pacpat2.zip
galaxian,galpat.zip
mspacman
  mspspeed.zip
ENDOFLINE
