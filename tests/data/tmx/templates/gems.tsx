<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="gems" tilewidth="16" tileheight="16" tilecount="3" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0">
  <image width="16" height="16" source="gems/red.png"/>
 </tile>
 <tile id="1">
  <image width="16" height="16" source="gems/green.png"/>
 </tile>
 <tile id="3">
  <image width="16" height="16" source="gems/blue.png"/>
 </tile>
</tileset>
