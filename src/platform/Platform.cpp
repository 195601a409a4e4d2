namespace pigmenta {}
