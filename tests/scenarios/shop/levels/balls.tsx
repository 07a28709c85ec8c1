<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="balls" tilewidth="64" tileheight="64" tilecount="11" columns="0">
 <tileoffset x="0" y="-5"/>
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="blue">
  <image source="tiles/ball_blue.png" width="64" height="64"/>
 </tile>
 <tile id="1" type="green">
  <image source="tiles/ball_green.png" width="64" height="64"/>
 </tile>
 <tile id="2" type="red">
  <image source="tiles/ball_red.png" width="64" height="64"/>
 </tile>
 <tile id="3" type="violet">
  <image source="tiles/ball_violet.png" width="64" height="64"/>
 </tile>
 <tile id="4" type="yellow">
  <image source="tiles/ball_yellow.png" width="64" height="64"/>
 </tile>
 <tile id="5" type="random">
  <image source="tiles/ball_random.png" width="64" height="64"/>
 </tile>
 <tile id="6" type="centerball">
  <image source="tiles/ball_centerball.png" width="64" height="64"/>
 </tile>
 <tile id="7" type="animal">
  <image source="tiles/ball_animal.png" width="64" height="64"/>
 </tile>
 <tile id="8" type="light">
  <image source="tiles/ball_light.png" width="64" height="64"/>
 </tile>
 <tile id="9" type="cloud">
  <image source="tiles/ball_cloud.png" width="64" height="64"/>
 </tile>
 <tile id="10" type="black_hole">
  <image source="tiles/ball_black_hole.png" width="64" height="64"/>
 </tile>
</tileset>
